#pragma once

#include <QString>

// The captions the core paints into the pictures of its windows (a plot's
// axes and legend) are shown in the windows' language: the windows hand their
// translation over once at start-up. Until then, and in runs without windows,
// a caption stays as written.
using DisplayTextFn = QString (*)(const QString&);
void setDisplayText(DisplayTextFn fn);
QString displayText(const QString& text);
