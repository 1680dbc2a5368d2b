#pragma once

#include <QImage>

#include "reduce/reduction.h"

// The state of the figure window 面精度: the plot the core draws, the
// wavelength the operator chose and the last reduction of the records.
struct FigurePicture {
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 300;

    QImage image;                // the wavefront error against radius
    double wavelength_nm = 550;  // for the figures in waves, the Strehl ratio and the band
    ReductionInput input;        // what was reduced last
    Reduction last;              // and what came of it
};
