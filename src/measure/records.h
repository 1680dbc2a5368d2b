#pragma once

class Tester;

// The record table of the zone nulls and its listing window DATA.

// Empties the table: every slot zeroed and n_kiroku = 0 (start-up).
void ResetRecordTable(Tester& t);

// KIROKU: appends one record of the current zone, knife position and the
// luminances of the last zone analysis, then shows the listing. A full table
// shows " 記録数オーバー（１６０個）" and changes nothing; returns whether a
// record was taken.
bool KIROKU_Click(Tester& t);

// KIROKU_CAN: forgets the last record (if any), then shows the listing.
void KIROKU_CAN_Click(Tester& t);

// KIROKU_RES and DATA's Command2: forgets every record, then shows the
// listing; with unsaved records only after the operator said Yes.
void KIROKU_RES_Click(Tester& t);

// Each of the three runs the RecordsChanged up-call when done, so that views
// of the records refresh, and redraws the knife graph when it is drawn.

// While a reopened session is shown its records are read-only: nothing is
// recorded, cancelled or cleared, and no run or sweep starts. True (and the
// operator told) when the records shown are read-only.
bool RecordsReadOnly(Tester& t);
extern const char* const kRecordsReadOnly;

// Records that no LIST file or workbook holds are lost with the table: before
// the table is cleared or the program ends, the operator is asked. True when
// nothing unsaved would be lost or the operator answered Yes.
enum class RecordLoss { Clear, End };
bool RecordsMayBeLost(Tester& t, RecordLoss why);

// The questions; %1 is the number of records not saved.
extern const char* const kUnsavedClearQuestion;
extern const char* const kUnsavedEndQuestion;

// ZONE_DISPAA: puts the listing in DATA's Label1 and shows the DATA window.
void ShowRecordListing(Tester& t);

// After records were corrected in place: the listing and the views follow.
void RecordsCorrected(Tester& t);

void registerRecordEvents(Tester& t);
