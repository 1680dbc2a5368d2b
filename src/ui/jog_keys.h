#pragma once

#include <functional>

class QKeyEvent;
class QWidget;
class Tester;

// The modifier state of a key press as the tester counts it: 1 Shift,
// 2 Ctrl, 4 Alt, added together.
int jogShiftState(const QKeyEvent* e);

// Passes a key press to the keyboard jog (KeyDown); returns whether it was an
// arrow key. A window that passes its keys on (WORKINF) calls this from its
// own key handling, or is given installJogKeys.
bool forwardJogKey(Tester& t, const QKeyEvent* e);

// Lets `window` see every key press first, whatever control has the focus,
// and hands it to the keyboard jog; the control still gets the key. `changed`
// runs after a move so the windows show the new position.
void installJogKeys(Tester& t, QWidget* window, std::function<void()> changed);
