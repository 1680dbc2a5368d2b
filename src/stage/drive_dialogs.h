#pragma once

class Tester;

// "モーター設定": shows MOTER with the values in force, then runs MOT_CALC
// (which resets the origin). The port-opening sequence calls it too when its
// trial open fails.
void MOTERZ_Click(Tester& t);

// "バックラッシュ補正": shows BACKL.
void BACKLH_Click(Tester& t);

// The handlers of MOTER, BACKL and their two menu items.
void registerDriveEvents(Tester& t);
