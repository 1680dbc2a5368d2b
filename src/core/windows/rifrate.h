#pragma once

#include "core/control_id.h"

// rifrate "表示更新間隔": frame interval and camera preview rate.
// clang-format off
#define LYRNEX_rifrate_CONTROLS(X) \
    X(Label1, FrameIntervalCaption) X(Text1, FrameInterval) X(Label3, PreviewRateCaption) \
    X(Text2, PreviewRate) X(Label2, Note) X(Command1, Apply) X(Command2, Close)
// clang-format on

LYRNEX_WINDOW(rifrate, LYRNEX_rifrate_CONTROLS)
