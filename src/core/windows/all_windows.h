#pragma once

#include <span>

#include "core/control_id.h"

// Every window the tester declares. A new window's header joins the list in
// all_windows.cpp.
std::span<const WindowDecl* const> declaredWindows();
