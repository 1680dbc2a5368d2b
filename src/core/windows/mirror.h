#pragma once

#include "core/control_id.h"

// MIRROR "測定ｿﾞｰﾝ": aperture, zone table, focal length, conic coefficient, zone count.
// clang-format off
#define LYRNEX_MIRROR_CONTROLS(X) X(Label1) X(Text1) X(Label2) X(Text2) X(Label3) X(Text3) X(Label4) X(Text4) X(Label8) X(Text5) X(Label9) X(Text6) X(Label5) X(Label6) X(Label7) X(Label10) X(Command1) X(Command2) X(Command3)
// clang-format on

LYRNEX_WINDOW(MIRROR, LYRNEX_MIRROR_CONTROLS)

namespace MIRROR {
// The six fields by number: kText[n] is Textn (kText[0] unused).
inline constexpr ControlId kText[] = {Text1, Text1, Text2, Text3, Text4, Text5, Text6};
}  // namespace MIRROR
