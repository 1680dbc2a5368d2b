/*
 * Wires the handlers of every subsystem onto one Tester. registerAllEvents sets the up-call first,
 * then runs each subsystem's registration in turn. The history registration also receives the
 * figure and session parts of that same Tester.
 */
#include "app/registry.h"

#include "app/number_boxes.h"
#include "app/startup.h"
#include "capture/capture_commands.h"
#include "capture/composite.h"
#include "core/tester.h"
#include "export/image_files.h"
#include "export/sixtests_commands.h"
#include "export/workbook.h"
#include "graphs/graph_events.h"
#include "history/history_events.h"
#include "link/config_commands.h"
#include "link/link_startup.h"
#include "link/port_choice.h"
#include "link/work_info.h"
#include "measure/auto_dialog.h"
#include "measure/records.h"
#include "measure/scan.h"
#include "reduce/figure_window.h"
#include "reduce/scan_reduce.h"
#include "session/session_save.h"
#include "sim/simulator_menu.h"
#include "stage/drive_dialogs.h"
#include "stage/stage_events.h"
#include "zones/zone_events.h"

void registerUpCalls(Tester& t) {
    // The lambda keeps a reference to t, so the Tester must outlive every call made through
    // up.MOTERZ_Click.
    t.up.MOTERZ_Click = [&t] { MOTERZ_Click(t); };
}

void registerAllEvents(Tester& t) {
    // Done before any subsystem registers, so up.MOTERZ_Click is already set when their handlers
    // are bound.
    registerUpCalls(t);
    registerStartupEvents(t);
    registerNumberBoxEvents(t);
    registerPrefixBoxEvents(t);
    registerZoneEvents(t);
    registerLinkEvents(t);
    registerConfigEvents(t);
    registerPortChoiceEvents(t);
    registerWorkInfoEvents(t);
    registerStageEvents(t);
    registerWorkbookEvents(t);
    registerCaptureEvents(t);
    registerCompositeEvents(t);
    registerRecordEvents(t);
    registerAutoEvents(t);
    registerScanEvents(t);
    registerExportEvents(t);
    registerImageFileEvents(t);
    registerGraphEvents(t);
    registerFigureEvents(t);
    registerHistoryEvents(t, t.reduce.figure, t.session);
    registerSessionEvents(t);
    registerScanFigureEvents(t);
    registerSimulatorEvents(t);
}
