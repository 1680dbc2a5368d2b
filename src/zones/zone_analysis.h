#pragma once

class Tester;

// The per-frame analysis of the current zone: read-outs, luminance graph,
// brighter-side indicators and the null sign. The frame tick runs it while the
// main window's Check1 is ticked.
void ZoneAnalysis(Tester& t);

// Rewrites the one-line zone status in Label15.
void StatusLine(Tester& t);
