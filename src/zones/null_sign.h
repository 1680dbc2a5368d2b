#pragma once

class Tester;

// Check3 "ﾃﾞｼﾞﾀﾙﾌｨﾙﾀｰ": DFCHK follows the box, and the filter's coefficient box
// and read-outs are shown only while it is ticked.
void Check3_Click(Tester& t);

// Shows DFCHK in Check3 and the filter controls (start-up).
void ShowFilterControls(Tester& t);

// Text9: the filter coefficient typed by the operator.
void Text9_Change(Tester& t);

// Check2 "一致サイン   輝度差": GOSIGN follows the box; unticking clears both signs.
void Check2_Click(Tester& t);
