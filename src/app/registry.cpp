#include "app/registry.h"

#include "app/startup.h"
#include "stage/stage_events.h"

void registerAllEvents(Tester& t) {
    registerStartupEvents(t);
    registerStageEvents(t);
}
