#pragma once

class Tester;

// The operator's extra indications of the zone analysis: the switches of the
// mirror border and zone markers, the zone markers on the luminance graph, the
// knife position and date stamp, the ZONEPM strip chart of the zone
// luminance difference, and the two buttons that start other displays.

// ZONEPM's drawing area.
inline constexpr int kStripChartWidth = 209;
inline constexpr int kStripChartHeight = 105;

void border_Click(Tester& t);
void ZONE2_Click(Tester& t);
void IMG_D_XY_Click(Tester& t);   // disp_gxy 0 -> 1 -> 2 -> 0
void zone_diff_Click(Tester& t);  // opens or closes ZONEPM
void kidog_Click(Tester& t);      // simulated profile on/off

// One point of the strip chart, every frame, whether ZONEPM shows or not.
void StripChartPoint(Tester& t);
// The knife position and the date in yellow on the image (disp_gxy > 0).
void PositionStamp(Tester& t);

// Start-up: ZONEPM opens when disp_kdf = 1.
void StartUpZonePm(Tester& t);

void registerOverlayEvents(Tester& t);
