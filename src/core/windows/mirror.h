#pragma once

#include "core/control_id.h"

// MIRROR "測定ｿﾞｰﾝ": aperture, zone table, focal length, conic coefficient, zone count.
// clang-format off
#define LYRNEX_MIRROR_CONTROLS(X) \
    X(Label1, ApertureCaption) X(Text1, Aperture) X(Label2, OuterZoneCaption) \
    X(Text2, OuterZone) X(Label3, ZoneIncrementCaption) X(Text3, ZoneIncrement) \
    X(Label4, FocalLengthCaption) X(Text4, FocalLength) X(Label8, ConicCaption) X(Text5, Conic) \
    X(Label9, ZoneCountCaption) X(Text6, ZoneCount) X(Label5, MirrorRadiusPix) \
    X(Label6, OuterZonePercent) X(Label7, ZoneIncrementPercent) X(Label10, ZoneSummary) \
    X(Command1, Apply) X(Command2, Recompute) X(Command3, Cancel)
// clang-format on

LYRNEX_WINDOW(MIRROR, LYRNEX_MIRROR_CONTROLS)

namespace MIRROR {
// The six fields by number: kText[n] is Textn (kText[0] unused).
inline constexpr ControlId kText[] = {Text1, Text1, Text2, Text3, Text4, Text5, Text6};
}  // namespace MIRROR
