#pragma once

#include <QDateTime>
#include <QString>
#include <cmath>
#include <vector>

#include "reduce/set_figure.h"

// One measurement's figure as the history, the exchange files and the report
// see it: the reduction's result, the mirror and when it was measured, and the
// readings it came from.

// One reading as the records' CSV lists it; what the source does not know is
// NaN (or 0 for the counts).
struct FigureReading {
    int number = 0;   // record number, or the line of the file it came from
    int zone_no = 0;  // 1 = outermost; 0: not known
    double zone_mm = 0;
    double knife_x_mm = std::nan("");
    double knife_y_mm = 0;
    int set = 0;
    double time_s = std::nan("");
    double se_mm = std::nan("");
    bool rejected = false;
};

struct MeasuredFigure {
    QString name;     // what it came from: a file's name, "records"
    QDateTime taken;  // when it was measured; invalid: not known
    QString note;     // the maker's note of the session; empty: none
    QString source;   // the file it was read from; empty: the records in memory
    FigureWithUncertainty fu;
    std::vector<FigureReading> readings;
    QString image_path;  // the first zone's shadowgram on disk; empty: none

    const Reduction& figure() const { return fu.figure; }
    const ReductionInput& input() const { return fu.input.in; }
    bool hasIntervals() const { return fu.uncertainty.draws > 0; }
};

// "200 mm f/5.00, R 2000 mm": the mirror of a reduction's input.
QString mirrorText(const ReductionInput& in);
