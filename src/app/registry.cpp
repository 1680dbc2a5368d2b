#include "app/registry.h"

#include "app/startup.h"
#include "zones/zone_events.h"

void registerAllEvents(Tester& t) {
    registerStartupEvents(t);
    registerZoneEvents(t);
}
