#include "app/registry.h"

#include "app/startup.h"

void registerAllEvents(Tester& t) {
    registerStartupEvents(t);
}
