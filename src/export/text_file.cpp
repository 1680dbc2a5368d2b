#include "export/text_file.h"

#include <QSaveFile>

#include "app/cp932.h"

bool writeTextFile(const QString& path, const QStringList& lines) {
    QSaveFile f(path);
    // Unbuffered: a write that fails (full disk) must be seen here, before the
    // rename; a failure inside the flush at commit would rename an empty or
    // half-written file over the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = cp932::encodeLines(lines);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
