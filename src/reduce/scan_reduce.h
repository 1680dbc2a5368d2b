#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/scan_table.h"
#include "reduce/reduction.h"

class Tester;

// The reduction of the sweep's dense tables: every radius a zone, with the
// standard error of its crossing beside it.

struct ScanInput {
    ReductionInput in;
    std::vector<double> se_mm;  // the crossing's standard error, in the order of in.zone_mm
};

// A table as the reduction's input, its mirror and target conic the table's
// own (the target's e overridden by `e_target` when given).
ScanInput scanReductionInput(const ScanTable& t, double wavelength_nm, double obstruction_mm,
                             std::optional<double> e_target = std::nullopt);

// Whether the bytes are a sweep's file (its first line).
bool isScanFile(const QByteArray& bytes);

// lyrnex --reduce on sweep files: the figure of each, each radius with its
// standard error, and with two or more files of one mirror at different
// rotations, the astigmatism. Exit status 0, or 1 when a file cannot be read
// or reduced.
int reduceScanFiles(const QStringList& paths, std::optional<double> wavelength,
                    std::optional<double> conic, std::optional<double> obstruction, std::FILE* out,
                    std::FILE* err);

// What the figure window 面精度 reduces, as its Combo30 says: the zone
// records, the newest sweep of the session, or both together.
ReductionInput figureSourceInput(const Tester& t, double wavelength_nm);
// Under the figure: the radii the sweep left out and, with sweeps of this
// session at several rotations, their astigmatism; empty for the zones alone.
QString scanFigureNote(const Tester& t);
void registerScanFigureEvents(Tester& t);

// The astigmatism of the tables as text lines (nothing when they do not give
// it).
QStringList astigmatismLines(const std::vector<ScanTable>& tables, double wavelength_nm);
