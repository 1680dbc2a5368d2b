#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class Clock;
class Tester;
struct RecordTable;

// What the LIST report and the sixtests inputs are made of, read from the
// tester at the moment of writing.
struct ExportData {
    const RecordTable* records = nullptr;
    std::int16_t kiroku_no = 1;
    double M_R2 = 0;            // clear aperture, mm
    double FL = 0;              // focal length, mm
    double e = 1;               // conic coefficient
    double rad = 1;             // mirror radius in pixels (the value of Rad)
    double r1 = 0;              // radius of zone 1, mm
    double Z1 = 0;              // zone-1 correction r1^2 / (4 FL), without the conic factor
    double obstruction_mm = 0;  // central obstruction: the Windows input's second number
};

ExportData exportData(const Tester& t);

// Theoretical value of a record, T(zone_mm) - Z1, and the knife reading
// sixtests takes, knife_y + Z1 + 2 FL (zone 1's null lies at 2 FL + Z1).
double theoreticalValue(const ExportData& d, double zone_mm);
double sixtestsReading(const ExportData& d, double knife_y);

// The DOS input of sixtests: the whole of sixtests.txt and a section of the
// LIST file. Records newest first; no end line.
QStringList sixtestsDosBlock(const ExportData& d, const Clock& clock);

// The Windows input of sixtests with its three end lines. The file
// sixtests_win.txt puts two blanks where the copy inside the LIST file has one
// (before "0.0") and two blanks where it has four (between the numbers).
enum class WinBlock { InListFile, InputFile };
QStringList sixtestsWinBlock(const ExportData& d, const Clock& clock, WinBlock where);

// One reading's standard deviation (mm) as the table's passes measured it:
// the root mean square of the standard errors its records carry (a run of
// several passes gives each record the deviation pooled over its zones), the
// rejected left out; 0 when no record belongs to a second pass or later
// (nothing measured: the Windows input keeps its 1.0000).
double measuredReadingSd(const RecordTable& table);

// The "Conic targets" end line with the mirror's target b = -e, as few
// decimals as the setting has (at least one): " -1.0    0   Conic targets:
// b, R (mm) " for a paraboloid, " -0.95    0   ..." for PARAB 9 500 000.
QString conicTargetsLine(double e);
