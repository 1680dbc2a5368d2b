#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/scan_table.h"

// The sweep's table as a text file beside the LIST file, "<prefix>NN_SCAN.TXT":
// code page 932, CR LF, a header naming the mirror, the time and the settings,
// then one radius a line (radius mm, knife Y mm, its standard error mm, the
// slope in grey levels a mm). Reading a file back gives the table it holds;
// written again it gives the same bytes.

QStringList scanFileLines(const ScanTable& table);

// The table in a file's text; nothing, and the line and reason in `error`,
// when it is not a sweep's file or a line cannot be read.
std::optional<ScanTable> parseScanFile(const QByteArray& bytes, QString* error = nullptr);

// The first line of every sweep's file.
inline constexpr const char* kScanFileTitle = "LYRNEX 全径スキャン";
