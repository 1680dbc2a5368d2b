#pragma once

#include <QImage>
#include <cstdint>

// Picture1 of the graph window and the state the window keeps for it: the
// delay-timer count and the scale that GLINE and GLINEP map plotted points with.
// The core draws into the image; the window only shows it.
struct GraphPicture {
    static constexpr int kWidth = 380;
    static constexpr int kHeight = 540;

    QImage image;  // null until the window is loaded; lost when it closes

    std::int16_t tick_n = 0;              // ticks of the delay timer since the window was loaded
    std::int16_t kind = 0;                // what was drawn last: 0 knife, 1 error, 2 both
    std::int16_t gx_off = 20;             // added to a plotted x before scaling
    double gx_scale = 2;                  // pixels per unit of plotted x
    std::int16_t gy_base = kHeight - 40;  // pixel row of plotted y = 0
    double gy_scale = 40;                 // pixels per mm of plotted y
};
