#pragma once

#include <QString>

#include "export/biff8.h"

class Clock;
class Tester;
struct ExportData;

// The measurement workbook: the header with the mirror data, one row per
// record from row 9 on, then the DOS and the Windows sixtests blocks, each
// piece in a cell of its own.
Sheet zoneWorkbookSheet(const ExportData& d, const Clock& clock);

// Writes the sheet as an Excel 97-2003 workbook file. The file takes the
// place of an old one of that name only once it is complete. False when it
// could not be built, created or written.
bool writeWorkbookFile(const QString& path, const Sheet& sheet, int* error = nullptr);

// Data-file prefix + kiroku_no with at least two digits + ".xls".
QString workbookFilePath(const Tester& t);

// SAVE_ZONE: writes the workbook after CHECK_FOLDER, asking before it
// replaces an existing file. False when nothing was written.
bool SAVE_ZONE_Click(Tester& t);

void registerWorkbookEvents(Tester& t);

// Shown when the workbook is not written: a refused replace or any failure.
extern const char* const kWorkbookFailure;
// The question before an existing workbook is replaced; %1 is its file name.
extern const char* const kWorkbookReplaceQuestion;
