#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "reduce/figure_uncertainty.h"

struct SetFigureInput;
struct FigureUncertainty;

// How sure the figure is, as text: the command line, the headless automatic
// measurement and the profile file print the English lines, the window 面精度
// the Japanese.

// Names reading `index` of the input (a record number, a file line).
using ReadingName = std::function<QString(int index)>;

// The 95 % intervals, where they come from, the probabilities of the
// tolerances, the drift taken out and the readings rejected; without
// intervals, one line saying why.
QStringList uncertaintyLines(const SetFigureInput& in, const FigureUncertainty& u,
                             const ReadingName& name);

// "  [95%: 60.1～70.3 nm]" after a figure; nothing without intervals.
QString intervalJa(const Interval& iv, int decimals, const QString& unit = {});

// Where the intervals come from (or why there are none), the drift taken out
// and the readings rejected, in the window's words.
QString uncertaintyTextJa(const SetFigureInput& in, const FigureUncertainty& u,
                          const ReadingName& name);

// The window's tolerance choices, in the order of kTolerances.
QStringList toleranceChoicesJa();
// "λ/4 を満たす確率 97 %", or why there is none.
QString probabilityTextJa(const FigureUncertainty& u, Tolerance tol);
