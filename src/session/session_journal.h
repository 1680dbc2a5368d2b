#pragma once

#include <QString>
#include <optional>

#include "core/record_table.h"

class Tester;

// The crash journal: while records are taken and not yet saved, every record
// goes as one line of JSON to "lyrnex_journal.jsonl" in the program folder,
// appended and flushed as it is taken, so that a crash or a power cut loses
// none. A header line names the measurement. The journal is removed when the
// records are saved (LIST, workbook) or cleared; a journal found at the next
// start is offered back.

QString journalPath(const Tester& t);

// After every change of the records: appends the new records, writes the
// journal again after a cancel or a correction, removes it when nothing is
// unsaved. Nothing while a reopened session is shown.
void JournalFollowRecords(Tester& t);

// The operator ended the program and let the unsaved records go: the journal
// goes too.
void DiscardJournal(Tester& t);

// What a journal holds: its records, or why it cannot be read.
struct JournalRead {
    std::optional<RecordTable> records;
    QString prefix;  // the data-file prefix when it was written
    int measurement_no = 0;
    QString started;  // when its first record was taken (ISO 8601)
    QString error;
};
JournalRead readJournal(const QString& path);

// At start-up: a journal left by a session that did not end is offered back,
// then those kept from earlier starts. Restore: its records become the live
// records (unsaved, journaled again) and no other is offered; discard: it is
// removed; otherwise it is kept for the next start under a name of its own
// ("lyrnex_journal_<date>.jsonl"), which this session's journal never
// replaces. An unreadable journal is told and kept the same way.
void OfferJournal(Tester& t);

extern const char* const kJournalFound;
extern const char* const kJournalDiscard;
extern const char* const kJournalUnreadable;
