/*
 * Handles the simulator's menu click. When the simulated camera is device 0, its mirror turns
 * kTurnDegrees further, AUTOG's Rotation box gets the new angle and the operator is told.
 */
#include "sim/simulator_menu.h"

#include <cmath>

#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "sim/simulated_camera.h"

using namespace Qt::StringLiterals;

void SIM_ROT_Click(Tester& t) {
    auto* camera = dynamic_cast<SimulatedCamera*>(t.ports.camera);
    if (!camera || !camera->offered() || camera->index() != 0) {
        t.ports.op.message(u"シミュレータの鏡が使われていません。"_s);
        return;
    }
    // fmod keeps the sign of its left operand, so a ROTATION of -90 gives fmod(-45, 360) = -45,
    // which is folded to 315.
    const double turned = std::fmod(camera->rotation() + kTurnDegrees, 360.0);
    camera->setRotation(turned < 0 ? turned + 360.0 : turned);
    t.ui[AUTOG::Rotation].text = QString::number(camera->rotation());
    t.ports.op.message(u"シミュレータの鏡を回しました: 回転 %1 度"_s.arg(camera->rotation()));
}

void registerSimulatorEvents(Tester& t) {
    t.events.on(MainWindow::SIM_ROT, Event::Click, [&t] { SIM_ROT_Click(t); });
}
