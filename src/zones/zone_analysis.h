#pragma once

#include <functional>

class Tester;

// The per-frame display of the current zone: read-outs, luminance graph,
// brighter-side indicators and the null sign, painted from the zone values the
// frame tick has taken (SetZoneValues); it computes none of them. The frame tick runs it while the
// main window's Check1 is ticked, and hands in the frame composite's step, which runs after the
// read-outs and before this frame's mirror circle and zone markers are drawn.
void ZoneAnalysis(Tester& t, const std::function<void()>& compositeStep = {});

// Rewrites the one-line zone status in Label15.
void StatusLine(Tester& t);
