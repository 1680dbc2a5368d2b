#include "zones/zone_analysis.h"

// The zone analysis is being built; the frame tick already calls it here.
void ZoneAnalysis(Tester&) {}
