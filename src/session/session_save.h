#pragma once

#include <QString>

class Tester;

// The session file of the measurement in memory, "<prefix>NN.lyrnex.json"
// beside the LIST file, NN the measurement number (two digits at least).
QString sessionFilePath(const Tester& t);
QString sessionFilePath(const Tester& t, int number);

// Writes the session file of the records and sweeps in memory (nothing when
// there are none, while a reopened session is shown, or without the data
// folder). A file of that name
// that this measurement did not write is replaced only when the operator says
// so; without a display (t.session.headless_say set) the next free number is
// taken and told. Failures are told. True when the file was written.
bool saveSessionFile(Tester& t);

// Shown before replacing a session file, and when it is kept.
extern const char* const kSessionReplaceQuestion;
extern const char* const kSessionKept;
extern const char* const kSessionWriteFailure;

// The up-calls of the session files, the crash journal and the reopened
// session's menu items.
void registerSessionEvents(Tester& t);
