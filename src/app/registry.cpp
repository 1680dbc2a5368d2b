#include "app/registry.h"

#include "app/startup.h"
#include "app/work_info.h"
#include "link/link_startup.h"

void registerAllEvents(Tester& t) {
    registerStartupEvents(t);
    registerLinkEvents(t);
    registerWorkInfoEvents(t);
}
