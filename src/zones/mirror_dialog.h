#pragma once

class Tester;

// The MIRROR dialog "測定ｿﾞｰﾝ": aperture, zone table, focal length, conic
// coefficient and the number of automatic zones. Modeless.
void MirrorDialog_Open(Tester& t);       // menu M_ZONE
void MirrorDialog_Recompute(Tester& t);  // Command2 "％ 再計算"
void MirrorDialog_Confirm(Tester& t);    // Command1 "設定完了"
void MirrorDialog_Cancel(Tester& t);     // Command3 "取消"
