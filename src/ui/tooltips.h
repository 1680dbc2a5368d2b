#pragma once

#include <QString>

namespace ui {

// The one-line tool tip of a button (window and control by their design
// names), in the language of the windows; empty for a control without one.
QString toolTipFor(const QString& window, const QString& control);

}  // namespace ui
