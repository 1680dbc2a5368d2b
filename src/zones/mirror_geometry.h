#pragma once

class Tester;

// The change operations of the main window's mirror scroll bars. Each copies
// its bar to the twin bar of the XYMOVE window (band8, Rad8, Xmirr8, Ymirr8);
// a bar set to the value it has raises nothing, so the echo stops there.
void BandChanged(Tester& t);
void RadChanged(Tester& t);
void XmirrChanged(Tester& t);
void YmirrChanged(Tester& t);

// Start-up, mirror scroll bars: Xmirr, Ymirr, Rad, then band on the outermost
// zone, each change handled as if the operator had made it.
void SetupMirrorBars(Tester& t);

// The mirror outline in red on the current image.
void DrawMirrorCircle(Tester& t);

// The two zone markers in cyan, refreshed from band first: from the mirror's
// horizontal diameter down through the graph (OverImage) or over the
// luminance graph only (OverGraph).
enum class ZoneMarkers { OverImage, OverGraph };
void DrawZoneMarkers(Tester& t, ZoneMarkers where);
