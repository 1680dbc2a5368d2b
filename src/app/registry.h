#pragma once

class Tester;

// Registers the handlers of every subsystem on a new Tester.
void registerAllEvents(Tester& t);
