#pragma once

#include "core/control_id.h"

// graph "ナイフ位置グラフ": the knife position and error graph.
// clang-format off
#define LYRNEX_graph_CONTROLS(X) X(Picture1) X(Command1) X(Command2) X(Command3) X(Command4) X(Command5) X(Timer1)
// clang-format on

LYRNEX_WINDOW(graph, LYRNEX_graph_CONTROLS)
