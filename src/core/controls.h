#pragma once

#include <QString>

class Tester;

// Scroll bars behave as the operator knows them: setting the value, the minimum
// or the maximum moves the value into the range, and a value that changes
// raises the control's Change event (a value set to what it already is raises
// nothing, which ends the echo between the main window and XYMOVE).
void setScrollValue(Tester& t, const QString& form, const QString& name, int value);
void setScrollRange(Tester& t, const QString& form, const QString& name, int min, int max);
