/*
 * Connects the zone controls to their handlers in the Tester's own event table, each lambda
 * holding the Tester by reference. Changes of the band, Rad, Xmirr and Ymirr scroll bars go to
 * their handlers. The two step buttons go to ZoneStep, and the MIRROR dialog's three buttons go to
 * its recompute, confirm and cancel steps. The overlay controls are registered last, through
 * registerOverlayEvents.
 */
#include "zones/zone_events.h"

#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/mirror.h"
#include "zones/mirror_dialog.h"
#include "zones/mirror_geometry.h"
#include "zones/null_sign.h"
#include "zones/overlays.h"
#include "zones/zone_table.h"

void registerZoneEvents(Tester& t) {
    t.events.on(MainWindow::band, Event::Change, [&t] { BandChanged(t); });
    t.events.on(MainWindow::Rad, Event::Change, [&t] { RadChanged(t); });
    t.events.on(MainWindow::Xmirr, Event::Change, [&t] { XmirrChanged(t); });
    t.events.on(MainWindow::Ymirr, Event::Change, [&t] { YmirrChanged(t); });

    // ZoneStep itself decides whether a further zone exists, so clicks at the outermost or
    // innermost zone leave the current zone unchanged.
    t.events.on(MainWindow::zone_out, Event::Click, [&t] { ZoneStep(t, ZoneDirection::Outward); });
    t.events.on(MainWindow::zone_in, Event::Click, [&t] { ZoneStep(t, ZoneDirection::Inward); });
    // XYMOVE's zone buttons run these two through the XY window's own table.

    t.events.on(MainWindow::M_ZONE, Event::Click, [&t] { MirrorDialog_Open(t); });
    t.events.on(MIRROR::Command2, Event::Click, [&t] { MirrorDialog_Recompute(t); });
    t.events.on(MIRROR::Command1, Event::Click, [&t] { MirrorDialog_Confirm(t); });
    t.events.on(MIRROR::Command3, Event::Click, [&t] { MirrorDialog_Cancel(t); });

    t.events.on(MainWindow::Check3, Event::Click, [&t] { Check3_Click(t); });
    t.events.on(MainWindow::Text9, Event::Change, [&t] { Text9_Change(t); });
    t.events.on(MainWindow::Check2, Event::Click, [&t] { Check2_Click(t); });

    registerOverlayEvents(t);
}
