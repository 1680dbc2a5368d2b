#pragma once

#include "app/registry.h"
#include "core/windows/xymove.h"
#include "support/fakes.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

// A tester after the mirror part of start-up: bars set from the settings
// members, zone 1 current.
struct ZoneFixture {
    FakePorts p;
    Tester t{p.ports()};

    ZoneFixture() { registerAllEvents(t); }
    void startUp() {
        SetupMirrorBars(t);
        ResetZoneTable(t);
    }
    Control& mainBar(ControlId bar) { return t.ui[bar]; }
    Control& jogBar(ControlId bar) { return t.ui[bar]; }
};
