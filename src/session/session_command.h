#pragma once

#include <QStringList>
#include <cstdio>
#include <optional>

// `lyrnex --reduce SESSION [--wavelength NM] [--conic K] [--obstruction MM]`
// on a session file (named *.lyrnex.json, or beginning as one): its records
// reduced and printed as the figure of a sixtests file is. Empty when the
// command line asks for no reduction of a session file, or asks for more
// than these options (for the reduction of reduce/ to answer).
std::optional<int> runSessionReduce(const QStringList& args, std::FILE* out, std::FILE* err);
std::optional<int> runSessionReduce(int argc, char** argv);

// The printed figure of a session's records: exit status 0, or 1 with the
// reason on `err` when the file cannot be read or gives no figure.
int reduceSessionFile(const QString& path, std::optional<double> wavelength_nm,
                      std::optional<double> conic, std::optional<double> obstruction_mm,
                      std::FILE* out, std::FILE* err);
