#pragma once

#include "core/control_id.h"

// RIREKI "履歴": the session files of the data folder by date with their
// figures; the figures chosen (and figures measured otherwise, read from r, z
// texts) overlaid against radius, the difference of any two. The list and the
// overlay live in the window itself (ui/history_window.cpp over
// history/session_history.h); the core names the folder.
// clang-format off
#define LYRNEX_RIREKI_CONTROLS(X) X(Label1, Folder) X(Label2, SaveStatus)
// clang-format on

LYRNEX_WINDOW(RIREKI, LYRNEX_RIREKI_CONTROLS)
