#pragma once

class QString;
class QWidget;
class WindowManager;

// The window 履歴 (RIREKI).
void registerHistoryWindow(WindowManager& wm);

// Reads an r, z text into the list of the window `history` (as its button
// "r,z 読込" does with the file chosen) and chooses it; false, and the
// operator told why, when the file cannot be read.
bool importIntoHistory(QWidget* history, const QString& path);
