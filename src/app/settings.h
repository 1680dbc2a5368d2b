#pragma once

#include <QString>
#include <cstdint>

class SettingsFile;
class Tester;

// Reads every key of LYRNEX.ini into the tester, key by key in the order the
// program has always read them, with the side effects on the main window that
// take place as each key is read (start-up step 9). A missing file or key gives
// the default; integers too large for their member are clamped into its range.
void ReadSettings(Tester& t);
void ReadSettings(Tester& t, const SettingsFile& f);

// Writes every setting back (ShutDown step 2): the file on disk is read again,
// so that keys, sections and comments added by hand while the program ran
// survive, the settings are written over it and it is replaced in one step.
// A failed write is ignored.
void WriteSettings(Tester& t);
void WriteSettings(Tester& t, SettingsFile& f);

// Numbers as the settings file holds them: one blank before a value that is
// zero or positive, a minus sign in its place before a negative one; a double
// in its shortest decimal form (" 200", " 200.5").
QString iniInt(std::int64_t v);
QString iniDouble(double v);

// A double as plain decimal text, the shortest that reads back as the same
// value, without exponent or blanks ("0.02").
QString decimalText(double v);
