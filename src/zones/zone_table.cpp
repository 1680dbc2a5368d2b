/*
 * Builds the zone table and mirror geometry from the settings, and moves the current zone.
 * ZoneStep changes pos_zone and recomputes its radius pos_zone_p only when the zone moved. It then
 * places the zone edges on either side of the Xmirr scroll value, puts band on that radius, and
 * rewrites the status line.
 */
#include "zones/zone_table.h"

#include "core/controls.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "zones/zone_analysis.h"

int ZoneTable::count() const {
    if (max_zone <= 0 || inc_zone_p <= 0) return 0;
    // Ceiling division: max_zone 100 with step 30 gives 3 + 1 = 4 zones, of radii 100, 70, 40 and
    // 10.
    return max_zone / inc_zone_p + (max_zone % inc_zone_p != 0 ? 1 : 0);
}

ZoneTable zoneTable(const TesterState& st) { return ZoneTable{st.max_zone, st.inc_zone_p}; }

MirrorGeometry mirrorGeometry(const TesterState& st) {
    return MirrorGeometry{st.M_R_P, mirrorRadiusMm(st), st.FL, st.PARAB};
}

void ZoneStep(Tester& t, ZoneDirection direction) {
    TesterState& st = t.st;
    bool moved = false;
    if (direction == ZoneDirection::Outward) {
        if (st.pos_zone > 1) {
            --st.pos_zone;
            moved = true;
        }
    } else if (st.inc_zone_p > 0 && st.max_zone - st.pos_zone * st.inc_zone_p > 0) {
        // A step of 0 or less (a hand-edited settings file) would find a next
        // zone for ever; with it the zone stays where it is.
        ++st.pos_zone;
        moved = true;
    }
    // With max_zone 100 and step 30, inward from zone 3 the test gives 100 - 90 = 10 > 0, so the
    // zone becomes 4 with radius 10. From zone 4 it gives 100 - 120 < 0, so nothing moves.
    if (moved)
        st.pos_zone_p = static_cast<std::int16_t>(st.max_zone - (st.pos_zone - 1) * st.inc_zone_p);

    const int x = t.ui[MainWindow::Xmirr].value;
    t.zones.zone_xl = static_cast<std::int16_t>(x - st.pos_zone_p);
    t.zones.zone_xr = static_cast<std::int16_t>(x + st.pos_zone_p);
    const Control& b = t.ui[MainWindow::band];
    // The maximum is raised only when it lies below the radius, so the value set next falls within
    // the range.
    if (b.max < st.pos_zone_p) setScrollRange(t, MainWindow::band, b.min, st.pos_zone_p);
    setScrollValue(t, MainWindow::band, st.pos_zone_p);
    StatusLine(t);
}

// pos_zone_p is set to max_zone directly, which equals radius(1) of the table.
void ResetZoneTable(Tester& t) {
    t.st.pos_zone = 1;
    t.st.pos_zone_p = t.st.max_zone;
}
