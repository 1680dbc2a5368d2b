#pragma once

#include <QString>
#include <QStringList>

struct Reduction;
struct ReductionError;
struct ReductionInput;

// The figures of a reduction as text: the command line, the headless automatic
// measurement and the profile file print these lines.

// What went wrong, in English and in the tester's Japanese. `zoneName`
// names a zone by its input index (a file line, a record number).
// A figure with `decimals` decimals; a value that rounds to zero is written
// as zero, never "-0.000".
QString figureNumber(double v, int decimals);

QString describeError(const ReductionError& e, const ReductionInput& in,
                      const QString& zoneName = {});
QString describeErrorJa(const ReductionError& e, const ReductionInput& in);

// Wavefront P-V and RMS in nm and waves, Strehl ratio, best-fit conic.
QStringList figureLines(const Reduction& r);

// Per zone, outermost first: radius, reading, target, deviation, tolerance and
// whether it is within, under a header line.
QStringList zoneTableLines(const Reduction& r);

// "n readings of zones closer than t mm averaged into m zones", or nothing
// when every reading is a zone of its own.
QString mergeLine(const ReductionInput& in);
QString mergeLineJa(const ReductionInput& in);

// A P-V as the lambda/n rating ("lambda/4.2", "λ/4.2").
QString lambdaOver(double pv_nm, double lambda_nm, const QString& lambda);
// The high bands, highest first: "60–75 mm, 0–12 mm"; `none` when there is none.
QString highBandsText(const Reduction& r, const QString& none);

// The criterion behind the tolerance column, in one line.
QString toleranceNote();
