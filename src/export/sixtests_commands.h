#pragma once

class Tester;

// The "データ保存" menu commands of the LIST report and sixtests.

// SAVE_LIST: the LIST file, then the Windows input of sixtests.
void SAVE_LIST_Click(Tester& t);

// sixtests_go: both sixtests inputs, then sixtests in the chosen version.
void sixtests_go_Click(Tester& t);

// sixtests_cng: asks, and switches between the DOS and the Windows version.
void sixtests_cng_Click(Tester& t);

void registerExportEvents(Tester& t);
