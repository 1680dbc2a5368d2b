#pragma once

#include <QString>

class Tester;

// The serial port as the operator meets it on this machine: a port name
// "COMn" leads to a device through the [PORTS] section of LYRNEX.ini, and a
// USB adapter can only be opened by the members of the group that owns it.

// The message when the port cannot be opened: COMX and "が使えません", and
// when the device refused this user, a second line naming the group to join.
QString cannotUseMessage(const Tester& t);

// Fills the port choice of MOTER: the device the port name in Text7 leads
// to (PortDevice) and the devices present (PortList).
void showPortChoice(Tester& t);

// Text7 edited, a device chosen in PortList, PortRescan pressed.
void registerPortChoiceEvents(Tester& t);
