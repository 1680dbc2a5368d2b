#pragma once

#include <QStringList>
#include <cstdio>
#include <optional>

// The figure of a measurement on disk written for other programs, without a
// display:
//   lyrnex --reduce FILE --export wft|rz|csv OUT [--wavelength NM] [--conic K]
//          [--obstruction MM]
//   lyrnex --report FILE [OUT] [--wavelength NM] [--conic K] [--obstruction MM]
// It runs before anything of the tester starts. An existing OUT is never
// replaced.

// The exit code when `args` (program name first) ask for an export or a
// report; empty when they do not.
std::optional<int> runExchangeCommand(const QStringList& args, std::FILE* out, std::FILE* err);
std::optional<int> runExchangeCommand(int argc, char** argv);
