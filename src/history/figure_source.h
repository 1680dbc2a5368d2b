#pragma once

#include <QString>
#include <optional>

#include "history/measured_figure.h"

class Tester;
struct FigurePicture;

// Where a figure to exchange, report or compare comes from: a file on disk
// (a sixtests input, a sweep's file) or the records in memory as the window
// 面精度 shows them.

struct FigureOptions {
    std::optional<double> wavelength_nm;   // 550 when not given
    std::optional<double> conic;           // target K; the file's when not given
    std::optional<double> obstruction_mm;  // the file's (or 0) when not given
};

struct FigureLoad {
    std::optional<MeasuredFigure> figure;
    QString error;  // why there is none, naming the file (and the line)
};

// Reads and reduces a file. A file that cannot be read, is not one of the
// kinds above or cannot be reduced gives the reason.
FigureLoad loadMeasuredFigure(const QString& path, const FigureOptions& opt = {});

// The records in memory with the figure the window 面精度 computed last
// (`f`), dated now, with the note of the 自動測定 window; nothing when it has
// no figure.
std::optional<MeasuredFigure> recordsMeasuredFigure(const Tester& t, const FigurePicture& f);
