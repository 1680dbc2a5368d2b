#pragma once

class Tester;

// Every handler of the stage: drive geometry and backlash dialogs, jog
// buttons, origin return and reset, the XY window.
void registerStageEvents(Tester& t);
