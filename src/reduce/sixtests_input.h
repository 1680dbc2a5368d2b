#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Reads back a sixtests input file as this program writes it (the DOS
// sixtests.txt or the Windows sixtests_win.txt, or the same block cut from a
// LIST file), for the built-in reduction.
struct SixtestsInput {
    enum class Version { Dos, Windows };
    Version version = Version::Dos;
    double aperture_mm = 0;
    double fl_mm = 0;
    // Target conic constant: the Windows file's "Conic targets" b; the DOS file
    // names none and means the paraboloid.
    double K_target = -1;
    bool conic_given = false;      // the file names its target (the Windows file)
    double max_correction_mm = 0;  // line 5's MAX=, zone 1's r1^2 / 4 FL
    double obstruction_mm = 0;     // the Windows file's second number on line 2
    std::vector<double> zone_mm;   // in the file's order
    std::vector<double> knife_mm;  // the readings s(i), mm from the mirror
    std::vector<int> line;         // the line of each zone, from 1
};

struct SixtestsParse {
    SixtestsInput input;
    int error_line = 0;  // 0: read without fault
    QString error;       // what was expected there, in English
    bool ok() const { return error.isEmpty(); }
};

// Parses the file's bytes (code page 932, lines ending in CR LF or LF, the
// last one too). The zones may come in any order and a radius more than once:
// the reduction sorts and merges them.
SixtestsParse parseSixtestsInput(const QByteArray& bytes);
