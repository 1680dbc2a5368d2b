#pragma once

#include "core/control_id.h"

// ZONEPM "ゾーン輝度差": the strip chart of the zone luminance difference and its magnification.
// clang-format off
#define LYRNEX_ZONEPM_CONTROLS(X) \
    X(Picture1, Chart) X(Mag, Magnification) X(Label1, MagnificationCaption)
// clang-format on

LYRNEX_WINDOW(ZONEPM, LYRNEX_ZONEPM_CONTROLS)
