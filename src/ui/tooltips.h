#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// The one-line tool tip of a button (window and control by their design
// names), in the language of the windows; empty for a control without one.
QString toolTipFor(const QString& window, const QString& control);

}  // namespace ui

namespace lang {
// The Japanese messages whose variable parts (names, files, replies) are not
// only numbers, with %1, %2 … where those parts go; their English is in the
// translation under the same text.
const QStringList& textPatterns();
}  // namespace lang
