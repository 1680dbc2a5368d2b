#include "app/registry.h"

#include "app/number_boxes.h"
#include "app/startup.h"
#include "zones/zone_events.h"

void registerAllEvents(Tester& t) {
    registerStartupEvents(t);
    registerNumberBoxEvents(t);
    registerZoneEvents(t);
}
