#pragma once

#include "core/control_id.h"

// smooth "平均化": frames per composite, its kind and the pixel averaging level.
// clang-format off
#define LYRNEX_smooth_CONTROLS(X) \
    X(Label1, CountCaption) X(Text1, FramesPerComposite) X(Frame1, KindGroup) \
    X(Label2, KindCaption) X(Option1, Continuous) X(Option2, Single) X(Label3, AveragingCaption) \
    X(Text4, AveragingLevel) X(Command1, Apply) X(Command2, Close)
// clang-format on

LYRNEX_WINDOW(smooth, LYRNEX_smooth_CONTROLS)
