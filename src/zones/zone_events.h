#pragma once

class Tester;

// The mirror scroll bars, the zone step buttons, the MIRROR dialog and the
// filter and match-sign controls.
void registerZoneEvents(Tester& t);
