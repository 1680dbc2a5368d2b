#pragma once

class Tester;

// The "データ保存" menu commands of the LIST report and sixtests.

// SAVE_LIST: the LIST file, then the Windows input of sixtests. An existing
// LIST file is replaced only after the operator said Yes, and never by a
// table without records; a refused save writes neither file.
void SAVE_LIST_Click(Tester& t);

// The question before a LIST file is replaced (%1 its file name), and the
// refusal to replace one by an empty table.
extern const char* const kListReplaceQuestion;
extern const char* const kListEmptyKept;

// sixtests_go: both sixtests inputs, then sixtests in the chosen version.
void sixtests_go_Click(Tester& t);

// sixtests_cng: asks, and switches between the DOS and the Windows version.
void sixtests_cng_Click(Tester& t);

void registerExportEvents(Tester& t);
