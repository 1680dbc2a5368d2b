#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class AutoLog;
class Tester;

// The readings of an automatic measurement of several passes (SETS), taken
// together at its end: the drift of the null over the run, fitted as a smooth
// function of time to the same zones read at different times (the first
// zone's revisits after every pass among them), is taken out of every record;
// a reading far from its zone's others is rejected (its record stays in the
// table and its files, marked, and the figure leaves it out); every record of
// the run gets one reading's standard deviation, pooled over the zones, as its
// standard error.

// One reading of the run: a record of the table, or a revisit of the first zone.
struct PassReading {
    int record = 0;  // the record's number in the table; 0 for a revisit
    int zone = 0;    // the zone's place in the run, 1 = its first zone
    int pass = 1;
    double zone_mm = 0;
    double knife_y = 0;  // mm, as read
    qint64 ms = -1;      // when, on the program's monotonic clock
    double se = 0;       // the precision null's own standard error, mm (0: none)
};

struct RejectedReading {
    int zone = 0;       // the zone's place in the run
    int tableZone = 0;  // its number in the zone table (1 = outermost)
    int pass = 1;
    double knife_y = 0;  // mm, as read
    bool revisit = false;
};

struct PassesResult {
    int sets = 0;
    int readings = 0;
    bool driftFitted = false;
    double umPerMin = 0;    // the drift's size, micrometres a minute
    double driftMm = 0;     // how far it moved the null from the first reading to the last
    double minutes = 0;     // over this time
    double pooledSdMm = 0;  // one reading's standard deviation, pooled over the zones
    std::vector<RejectedReading> rejected;
};

// Analyses the readings, corrects the records in place (knife_y less the
// drift at its time; knife_y_se; rejected), logs the rejected readings and the
// drift, and shows them in AUTOG's Label22.
PassesResult TakePassesDriftOut(Tester& t, AutoLog& log, const std::vector<PassReading>& readings);

// What AUTOG's Label22 says after the run.
QString passesText(const PassesResult& r);

namespace autolog {
// "     参照 z= 1,SET=2,FT_Y=0.0012": the first zone read again after pass 2.
QString referenceLine(int pass, double knifeY);
// "     除外 z= 3,ZONE=5,SET=2,FT_Y=0.1234": a rejected reading (REF for a revisit).
QString rejectedLine(const RejectedReading& r);
// "     組 SETS=3,DRIFT=0.0021,MIN=12.30,UM/MIN=0.17,SD=0.0012,REJECTED=1,N=33":
// the passes, the drift taken out (mm, over the minutes from the first reading
// to the last, µm a minute), one reading's standard deviation (mm), the
// readings rejected and taken; "DRIFT=NONE" when no drift could be fitted.
QString passesLine(const PassesResult& r);
}  // namespace autolog
