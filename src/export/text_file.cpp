/*
 * Encodes lines via cp932::encodeLines, then replaces the file atomically.
 */
#include "export/text_file.h"

#include "core/cp932.h"
#include "platform/atomic_file.h"

bool writeTextFile(const QString& path, const QStringList& lines) {
    return writeFileAtomically(path, cp932::encodeLines(lines));
}
