#pragma once

#include <QString>
#include <QStringList>

class Clock;
class Tester;
struct ExportData;

// The LIST report of one measurement: header, one comma-separated row per
// record in record order, then the DOS and the Windows sixtests blocks.
QStringList listReportLines(const ExportData& d, const Clock& clock);

// Data-file prefix (Text1) + kiroku_no with at least two digits + ".TXT".
QString listFilePath(const Tester& t);
// The sixtests inputs in the program folder.
QString sixtestsDosPath(const Tester& t);
QString sixtestsWinPath(const Tester& t);

// WRITE_LIST: the LIST file, or the DOS input file of sixtests. On failure it
// shows the failure message and returns false.
enum class ListMode { List, Sixtests };
bool WRITE_LIST(Tester& t, ListMode mode);

// WRITE_SIXWIN: the Windows input file of sixtests. On failure it says so and
// returns false.
bool WRITE_SIXWIN(Tester& t);

// Shown when a LIST or sixtests file cannot be written or sixtests cannot start.
extern const char* const kListFailure;
// Shown when sixtests_win.txt cannot be written.
extern const char* const kSixwinFailure;

// The measurement files write th and d closer to 0 than 0.000001 as exactly 0.
double flushTiny(double v);
