#pragma once

#include "core/control_id.h"

// graph "ナイフ位置グラフ": the knife position and error graph.
// clang-format off
#define LYRNEX_graph_CONTROLS(X) \
    X(Picture1, Plot) X(Command1, KnifePositions) X(Command2, Errors) X(Command3, Both) \
    X(Command4, ZoomOut) X(Command5, ZoomIn) X(Timer1, DrawTimer)
// clang-format on

LYRNEX_WINDOW(graph, LYRNEX_graph_CONTROLS)
