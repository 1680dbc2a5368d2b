#pragma once

#include <QByteArray>
#include <QString>

// Writes a file that must never be seen half-written: the bytes go to a new
// file beside it, which takes the name only once every byte is on disk. A
// short write (a full disk, a file-size limit) is a failure: the temporary
// file is removed and an old file of that name stays as it was. An existing
// file's permissions carry over; a new file gets the usual ones. A symbolic
// link stays and the file it leads to is replaced. False when the file could
// not be created, written or renamed; then `error`, when given, holds the
// errno value of the step that failed (ENOSPC for a write cut short).
//
// QSaveFile is no fit here: a write cut short by a full disk goes unnoticed
// by it, and commit() then puts the truncated file in place of the old one.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, int* error = nullptr);
