#include "export/text_file.h"

#include <QSaveFile>

#include "core/cp932.h"

bool writeTextFile(const QString& path, const QStringList& lines) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = cp932::encodeLines(lines);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
