#include "app/registry.h"

#include "app/number_boxes.h"
#include "app/startup.h"
#include "zones/zone_events.h"

void registerAllEvents(Tester& t) {
    registerStartupEvents(t);
    registerNumberBoxEvents(t);
    registerZoneEvents(t);
#include "app/work_info.h"
#include "link/link_startup.h"
    registerLinkEvents(t);
    registerWorkInfoEvents(t);
#include "stage/stage_events.h"
    registerStageEvents(t);
#include "capture/capture_commands.h"
    registerCaptureEvents(t);
}
