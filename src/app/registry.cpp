#include "app/registry.h"

#include "app/startup.h"
#include "export/sixtests_commands.h"
#include "graphs/graph_events.h"
#include "measure/records.h"

void registerAllEvents(Tester& t) {
    registerStartupEvents(t);
    registerRecordEvents(t);
    registerExportEvents(t);
    registerGraphEvents(t);
}
