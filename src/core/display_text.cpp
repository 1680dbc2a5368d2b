/*
 * Holds one process-wide translation hook; until one is set, displayText returns its input
 * unchanged.
 */
#include "core/display_text.h"

namespace {
DisplayTextFn g_displayText = nullptr;
}  // namespace

void setDisplayText(DisplayTextFn fn) { g_displayText = fn; }

QString displayText(const QString& text) { return g_displayText ? g_displayText(text) : text; }
