/*
 * Builds a Tester wired to the capture fakes, to the emulator's serial factory and to the
 * simulated camera. start() launches the emulator so that it publishes the knife position to a
 * file, points the camera at that file, and registers every handler. It then loads the mirror and
 * zone geometry into the tester state. start() must succeed before the Tester talks to the stage.
 */
#include "support/simulated_tester.h"

#include "app/registry.h"
#include "capture/capture_devices.h"
#include "core/windows/main_window.h"
#include "stage/drive_geometry.h"
#include "stage/moves.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

using namespace Qt::StringLiterals;

SimulatorSettings SimulatedTesterOptions::defaultSettings() {
    SimulatorSettings s;
    s.mirror = sim::Mirror{200.0, 1000.0, 1.0, {}};
    s.look.noise = 2.0;
    s.look.seed = 12;
    return s;
}

// This works because t is declared after fakes, emu and camera, so ports() reads members that are
// already constructed.
SimulatedTester::SimulatedTester() : t(ports()) {}

Ports SimulatedTester::ports() {
    Ports p = fakes.ports();
    p.serial = emu.serialFactory();
    p.camera = &camera;
    return p;
}

bool SimulatedTester::start(const SimulatedTesterOptions& o) {
    settings = o.settings;
    settings.knifeFrom = SimulatorSettings::KnifeFrom::Emulator;
    settings.knifeFile = dir.filePath(u"knife.txt"_s);
    const sim::Look& look = settings.look;
    // r1 is the radius of zone 1 in mm, converted from maxZone pixels. The emulator's origin is
    // set shortOfZone1 mm before the null of that radius.
    const double r1 = sim::pixelToMm(settings.mirror, look, o.maxZone);
    QStringList options = o.emulatorOptions;
    if (!options.contains(u"--time-scale"_s)) options << u"--fast"_s;
    options << u"--publish"_s << settings.knifeFile << u"--origin-y"_s
            << QString::number(sim::nullOffset(settings.mirror, r1) - o.shortOfZone1, 'f', 6);
    if (!emu.start(options)) return false;
    camera.configure(settings, knifeSourceFor(settings, t.st));
    registerAllEvents(t);
    emu.attach(t);

    TesterState& st = t.st;
    st.MIRROR_X = static_cast<std::int16_t>(look.centreX);
    st.MIRROR_Y = static_cast<std::int16_t>(look.centreY);
    st.MIRROR_R = static_cast<std::int16_t>(look.radius);
    st.M_R2 = settings.mirror.diameter;
    st.FL = settings.mirror.focalLength;
    // The conic is scaled by 10^7 and rounded: 1.0 becomes 10000000. DFW scales dfCoef the same
    // way, so 0.5 gives 5000000.
    st.PARAB = static_cast<std::int32_t>(std::lround(settings.mirror.conic * 10000000.0));
    st.max_zone = static_cast<std::int16_t>(o.maxZone);
    st.inc_zone_p = static_cast<std::int16_t>(o.incZone);
    st.f_stop = 0;
    st.C_stop = 0;
    st.DFCHK = 1;
    st.DFW = static_cast<std::int32_t>(std::lround(o.dfCoef * 10000000.0));
    t.ui[MainWindow::Check1].checked = 1;
    SetupMirrorBars(t);
    ResetZoneTable(t);
    ListCaptureDevices(t);
    MOT_CALC(t);
    G_RES(t);
    // start() succeeds only if the simulated camera is listed as the first capture device.
    return t.ui[MainWindow::Combo1].items.value(0) == QLatin1String(kSimulatedCameraName);
}

double SimulatedTester::truth(double r, double rRef) const {
    return sim::nullDifference(settings.mirror, r, rRef);
}
