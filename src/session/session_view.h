#pragma once

#include <QString>

class Tester;

// A session reopened for viewing and reduction: its records, sweeps and
// mirror take the place of the live ones, read-only, and the main window's
// and the listing's captions say so; the live records wait aside, untouched,
// until the view is closed.

// Opens `path` (a view already open is closed first). A file that cannot be
// read is told and changes nothing. True when the session is shown.
bool OpenSessionView(Tester& t, const QString& path);
// Puts the live records, sweeps and mirror back (nothing when no view is open).
void CloseSessionView(Tester& t);

// セッションを開く: asks for the file (t.session.choose_file), then opens it.
void OPEN_SESSION_Click(Tester& t);

// What the captions gain while a session is shown; %1 is its file name.
extern const char* const kSessionViewCaption;
extern const char* const kSessionOpenFailure;
extern const char* const kSessionOpened;
extern const char* const kNoSessionChooser;

void registerSessionViewEvents(Tester& t);
