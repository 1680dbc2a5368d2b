#include "app/registry.h"

#include "app/number_boxes.h"
#include "app/startup.h"
#include "capture/capture_commands.h"
#include "core/tester.h"
#include "export/sixtests_commands.h"
#include "export/workbook.h"
#include "graphs/graph_events.h"
#include "link/link_startup.h"
#include "link/work_info.h"
#include "measure/records.h"
#include "stage/drive_dialogs.h"
#include "stage/stage_events.h"
#include "zones/zone_events.h"

void registerUpCalls(Tester& t) { t.up.MOTERZ_Click = [&t] { MOTERZ_Click(t); }; }

void registerAllEvents(Tester& t) {
    registerUpCalls(t);
    registerStartupEvents(t);
    registerNumberBoxEvents(t);
    registerZoneEvents(t);
    registerLinkEvents(t);
    registerWorkInfoEvents(t);
    registerStageEvents(t);
    registerWorkbookEvents(t);
    registerCaptureEvents(t);
    registerRecordEvents(t);
    registerExportEvents(t);
    registerGraphEvents(t);
}
