/*
 * Registers the drive, jog and step-out handlers of the stage, in that order.
 */
#include "stage/stage_events.h"

#include "stage/drive_dialogs.h"
#include "stage/jog.h"
#include "stage/step_out.h"

void registerStageEvents(Tester& t) {
    registerDriveEvents(t);
    registerJogEvents(t);
    registerStepOutEvents(t);
}
