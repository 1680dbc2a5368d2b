#include "app/registry.h"

#include "app/startup.h"
#include "capture/capture_commands.h"

void registerAllEvents(Tester& t) {
    registerStartupEvents(t);
    registerCaptureEvents(t);
}
