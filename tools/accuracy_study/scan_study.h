#pragma once

#include <vector>

#include "core/scan_table.h"
#include "study.h"

// The sweep on the simulated tester, in process as the automatic run's study:
// one session (one stage, one camera, one origin set at the first zone's null
// as the automatic run leaves it), a sweep at each rotation of the mirror in
// turn, the clock running on between them by the time a maker takes to turn
// the mirror.
namespace study {

struct SweepResult {
    bool finished = false;
    ScanTable table;
    qint64 simulatedMs = 0;
};

std::vector<SweepResult> sweeps(const Settings& settings, const std::vector<double>& rotations,
                                int stepUm = 10, double turnSeconds = 60);

// accuracy_study --scan ...: the sweep's goals; see its --help.
int scanMain(int argc, char** argv);

}  // namespace study
