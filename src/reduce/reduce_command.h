#pragma once

#include <QStringList>
#include <cstdio>
#include <optional>

// `lyrnex --reduce FILE [--wavelength NM] [--conic K] [--obstruction MM]`: the figure of a
// measurement on disk, printed to standard output. It runs before anything of
// the tester starts: no window, no display, no program folder, no lock.

// The exit code when `args` (the whole command line, program name first) ask
// for a reduction; empty when they do not.
std::optional<int> runReduceCommand(const QStringList& args, std::FILE* out, std::FILE* err);

// The same, on the raw arguments of main().
std::optional<int> runReduceCommand(int argc, char** argv);

// For the commands that read a measurement on disk: a text in the terminal's
// encoding, and a number of the command line (empty unless finite).
void printText(std::FILE* f, const QString& s);
std::optional<double> commandNumber(const QString& s);
// The value of the option `name` standing at args[i]: "--name value" (i moves
// on to the value) or "--name=value"; false when the value is missing.
bool commandOptionValue(const QStringList& args, qsizetype& i, const QString& name, QString& v);
