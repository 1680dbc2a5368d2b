#include "export/text_file.h"

#include "app/cp932.h"
#include "platform/whole_file.h"

bool writeTextFile(const QString& path, const QStringList& lines) {
    return writeWholeFile(path, cp932::encodeLines(lines));
}
