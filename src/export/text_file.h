#pragma once

#include <QString>
#include <QStringList>

// Writes a text file of the tester: code page 932, CR LF after every line,
// replacing any file of that name. The new file takes the old one's place only
// once it is complete. False when the file could not be created or written
// (its folder missing or not writable, the disk full).
bool writeTextFile(const QString& path, const QStringList& lines);
