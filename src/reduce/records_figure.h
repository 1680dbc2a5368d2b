#pragma once

#include <QStringList>
#include <span>

#include "reduce/reading_sets.h"

class Tester;
struct RecordTable;
struct ReductionInput;
struct SetFigureInput;

// The records in memory as the reduction's input, and their figures as text.

// The step of the knife's readings below which no deviation counts towards
// rejecting a reading: the search leaves the knife on the grid of its 0.01 mm
// jogs, so that every two readings of a zone differ by whole jogs (and most
// often by none); readings off that grid (the precision null's fitted ones)
// count down to half a thousandth.
double readingResolutionMm(std::span<const SetReading> readings);

// Records first ... n_kiroku with the mirror settings (M_R2, FL, PARAB): each
// zone once, repeated readings of a zone averaged, radii outwards.
ReductionInput recordsReductionInput(const Tester& t, int first, double wavelength_nm);

// The same with what the readings say of their errors: a zone read in
// several passes or recorded again by hand is a set of readings (robust mean,
// drift taken out); with one reading a zone, the search's own estimates.
SetFigureInput recordsFigureInput(const Tester& t, int first, double wavelength_nm,
                                  int patterns = -1);
// The same for any record table, on the mirror of `geometry` (its zones and
// readings are ignored): a session reopened gives what its records gave.
SetFigureInput recordsFigureInput(const RecordTable& table, const ReductionInput& geometry,
                                  int first, int patterns = -1);
// The mirror settings of the tester as the reduction's geometry.
ReductionInput recordsGeometry(const Tester& t, double wavelength_nm);
// Reading i of the input of records first ... as its record number: "record
// 12", "記録 12". The records the run rejected are not in the input.
int recordOfReading(const RecordTable& table, int first, int i);
QString recordName(const RecordTable& table, int first, int i);
QString recordNameJa(const RecordTable& table, int first, int i);

// The figures of records first ... n_kiroku at 550 nm, or the reason there are
// none, each line starting "lyrnex: " as the headless automatic run prints.
QStringList recordsFigureLines(const Tester& t, int first);
