#pragma once

#include <QStringList>

class Tester;
struct ReductionInput;
struct SetFigureInput;

// The records in memory as the reduction's input, and their figures as text.

// Records first ... n_kiroku with the mirror settings (M_R2, FL, PARAB): each
// zone once, repeated readings of a zone averaged, radii outwards.
ReductionInput recordsReductionInput(const Tester& t, int first, double wavelength_nm);

// The same with what the readings say of their errors: a zone read in
// several passes or recorded again by hand is a set of readings (robust mean,
// drift taken out); with one reading a zone, the search's own estimates.
SetFigureInput recordsFigureInput(const Tester& t, int first, double wavelength_nm,
                                  int patterns = -1);
// Reading i of the input as its record number: "record 12", "記録 12".
QString recordName(int first, int i);
QString recordNameJa(int first, int i);

// The figures of records first ... n_kiroku at 550 nm, or the reason there are
// none, each line starting "lyrnex: " as the headless automatic run prints.
QStringList recordsFigureLines(const Tester& t, int first);
