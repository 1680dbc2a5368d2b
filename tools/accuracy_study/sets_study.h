#pragma once

#include <cstdint>

#include "study.h"

// The sets mode of the accuracy study: runs of several passes over the zones
// (SETS), each zone's readings that the run kept averaged as the figure takes
// them (the robust mean), against the simulated truth.
namespace study {

// Runs `seeds` seeds from `first` and prints per zone the mean error, the
// spread of the zone's error over the seeds (its actual standard error), the
// standard error the runs estimated, then the figure's RMS error over the
// zones (its piston taken out, as a figure does), the drift the runs took
// out and the readings they rejected. 0, or 1 when a run did not finish.
int runSetsStudy(Settings s, int seeds, std::uint64_t first);

}  // namespace study
