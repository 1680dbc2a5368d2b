#pragma once

#include <QStringList>

class Tester;
struct ReductionInput;

// The records in memory as the reduction's input, and their figures as text.

// Records first ... n_kiroku with the mirror settings (M_R2, FL, PARAB): each
// zone once, repeated readings of a zone averaged, radii outwards.
ReductionInput recordsReductionInput(const Tester& t, int first, double wavelength_nm);

// The figures of records first ... n_kiroku at 550 nm, or the reason there are
// none, each line starting "lyrnex: " as the headless automatic run prints.
QStringList recordsFigureLines(const Tester& t, int first);
