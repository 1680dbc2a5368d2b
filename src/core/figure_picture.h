#pragma once

#include <QImage>
#include <memory>
#include <optional>

struct Reduction;
struct ReductionInput;
struct FigureUncertainty;

// The state of the figure window 面精度: the plot the reduction draws, the
// wavelength the operator chose and the last reduction of the records (held
// here as the reduction's own types, which only the reduction looks into).
struct FigurePicture {
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 300;

    static constexpr int kEnvelopeHeight = 220;

    QImage image;                // the wavefront error against radius
    QImage envelope;             // each zone's reading against its Millies-Lacroix band
    double wavelength_nm = 550;  // for the figures in waves, the Strehl ratio and the band
    // The target conic K typed in the window; empty: the settings' (PARAB).
    std::optional<double> K_target;
    std::shared_ptr<const ReductionInput> input;  // what was reduced last
    std::shared_ptr<const Reduction> last;        // and what came of it; empty before
    // How sure it is: the 95 % intervals and the draws behind them.
    std::shared_ptr<const FigureUncertainty> uncertainty;
};
