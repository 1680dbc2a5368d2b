#pragma once

class Tester;

// Registers the handlers of every subsystem on a new Tester, and sets its
// UpCalls (registerUpCalls alone for a rig that registers some subsystems).
void registerAllEvents(Tester& t);
void registerUpCalls(Tester& t);
