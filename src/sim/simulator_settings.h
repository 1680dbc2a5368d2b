#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "sim/shadowgram.h"
#include "sim/sim_mirror.h"

class SettingsFile;

// The simulated tester as the hand-edited section [SIMULATOR] of LYRNEX.ini
// describes it. Keys, units and defaults:
//
//   MIRROR_D  mirror diameter, mm                    200
//   FL        focal length at the centre, mm         1000
//   CONIC     conic coefficient (1 paraboloid)       1
//   ZONAL     zonal errors of the null, "r:err ..."   (none)  mm against zone radius mm
//   ASTIG     astigmatism, wavefront P-V, nm           0
//   ASTIG_DEG the angle of its high axis on the mirror, 0
//             degrees from the picture's +X, counter-clockwise
//   ROTATION  the mirror turned in its cell, degrees     0
//             (the simulator's menu entry turns it while running)
//   SLIT_W    width of the slit's image, mm          0.01
//   NOISE     grey-level noise, standard deviation   2
//   GAIN_LR   the light of the mirror's right edge   0
//             brighter than its left edge's, %, evenly across
//   DARK      grey level of shadow and background    10
//   BRIGHT    grey level of full light               200
//   MIRROR_X  mirror centre in the picture, pixels   160
//   MIRROR_Y                                         120
//   MIRROR_R  mirror radius in the picture, pixels   150
//   SEED      seed of the noise                      1
//   KNIFE     where the true knife position comes    program
//             from: "emulator" (the emulator's published file) or "program"
//             (the program's own position model, as in test mode)
//   KNIFE_FILE the emulator's published file          simulated_knife.txt
//             (relative to the program folder)
//   ORIGIN_X  with KNIFE=program: the true knife     0
//   ORIGIN_Y  position, mm from the centre of curvature, at the program's origin   0
//
// The camera and the stage in time (each 0 switches its effect off):
//   FPS           frames a second (0: a frame whenever asked,    30
//                 exposed at that instant)
//   LATENCY       whole frames between the end of a frame's       1
//                 exposure and its delivery
//   RING_UM       the stage's ringing after each move: amplitude  3
//                 of the knife's damped oscillation along Y, µm
//   RING_MS       its decay time, ms (the envelope falls as        150
//                 exp(-t / RING_MS)); it oscillates at 25 Hz
//   DRIFT_UM_MIN  the null's slow drift along Y, µm a minute       0.5
//   SEEING_UM     the air's shimmer: RMS random shift of the       1
//                 null along Y, µm
//   SEEING_MS     its correlation time, ms                         200
struct CameraTiming {
    double fps = 30;
    int latency = 1;
    double ringUm = 3;
    double ringMs = 150;
    double driftUmPerMin = 0.5;
    double seeingUm = 1;
    double seeingMs = 200;

    // A perfect still camera: a frame whenever asked, nothing moves by itself.
    static CameraTiming still() { return {0, 0, 0, 0, 0, 0, 0}; }
};

struct SimulatorSettings {
    enum class KnifeFrom { Program, Emulator };

    sim::Mirror mirror;
    sim::Look look;
    KnifeFrom knifeFrom = KnifeFrom::Program;
    QString knifeFile = QStringLiteral("simulated_knife.txt");
    double originX = 0.0;
    double originY = 0.0;
    CameraTiming timing;
};

inline constexpr const char* kSimulatorSection = "SIMULATOR";

// Nothing when the file has no section [SIMULATOR]. A missing key takes its
// default; a malformed or out-of-range value takes its default too, and a
// message naming the key is added to `problems`.
std::optional<SimulatorSettings> readSimulatorSettings(const SettingsFile& ini,
                                                       QStringList& problems);
