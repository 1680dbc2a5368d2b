#pragma once

#include "core/control_id.h"

// DATA "ｿﾞｰﾝ測定結果": the record listing.
// clang-format off
#define LYRNEX_DATA_CONTROLS(X) \
    X(Label1, Listing) X(Command1, Close) X(Command2, ClearRecords)
// clang-format on

LYRNEX_WINDOW(DATA, LYRNEX_DATA_CONTROLS)
