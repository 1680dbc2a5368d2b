#pragma once

class Tester;

// The operator's commands of the frame loop and its windows.
void CCD_IN_Click(Tester& t);
void CLIP_BORD_Click(Tester& t);
void RF_graph_Click(Tester& t);
void IMG_CUT_S_Click(Tester& t);
void IMGSET_Click(Tester& t);
void MAN_Click(Tester& t);
void BTN88_Click(Tester& t);
void Timer2_Timer(Tester& t);

// The rifrate dialog: opening shows rf_rate and pv_rate; "設定" applies them.
void OpenRefreshRateDialog(Tester& t);
void RefreshRateSet(Tester& t);

// CURPOS: "切替" and "位置固定".
void GrabModeSwitch(Tester& t);
void GrabPositionFix(Tester& t);
// The CURPOS boxes take RMEM and cmax.
void ShowGrabLimits(Tester& t);

// Captions and fixed texts of the frame loop's windows.
void DefineCaptureForms(Tester& t);

// Every handler of the frame loop, its windows and its menu commands.
void registerCaptureEvents(Tester& t);
