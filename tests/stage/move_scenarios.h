#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/tester.h"
#include "core/windows/main_window.h"
#include "stage/drive_geometry.h"
#include "stage/jog.h"
#include "stage/moves.h"

// The move scenarios, written once and run twice: against the in-process fake
// line (move_scenarios_test.cpp, a unit test) and against the board emulator
// over a pseudo-terminal (moves_emulator_test.cpp). Each step is an action of
// the operator and the bytes the controller has received by its end.
struct MoveStep {
    std::function<void(Tester&)> action;
    QByteArray receivedSoFar;
};

struct MoveScenario {
    const char* name;
    std::function<void(Tester&)> setup;  // after the default drive and a fresh origin
    std::vector<MoveStep> steps;
    std::int32_t x, y;     // pulse positions at the end
    QString label18;       // X read-out at the end (empty: not checked)
    QString label17;       // Y read-out at the end (empty: not checked)
    QStringList messages;  // what the operator was shown
};

inline std::function<void(Tester&)> press(ControlId button) {
    return [button](Tester& t) { t.events.fire(button, Event::Click); };
}
inline std::function<void(Tester&)> arrow(int key) {
    return [key](Tester& t) { EXPECT_TRUE(KeyDown(t, key, 0)); };
}

inline const std::vector<MoveScenario>& moveScenarios() {
    static const std::vector<MoveScenario> scenarios = {
        {"XPlus1000ThenMinus1WithTakeUp_C1600FXThenC2RXC80XFX",
         nullptr,
         {{press(MainWindow::XP1P), "C1600FX"},
          {[](Tester& t) {
               t.st.BACKF_SB = 1;
               t.st.BACKX_SB = 50;
               t.events.fire(MainWindow::XM001, Event::Click);
           },
           QByteArray("C1600FX") + "C2RX" + "C80X" + "FX"}},
         1598,
         0,
         QStringLiteral("0.999mm"),
         {},
         {}},
        {"YMotorReversed_PlusSendsRMinusSendsF",
         nullptr,
         {{press(MainWindow::YP01), "C16RY"},  // take-up off
          {press(MainWindow::YM01), QByteArray("C16RY") + "FY"},
          {press(MainWindow::YM01), QByteArray("C16RY") + "FY" + "Y"}},
         0,
         -16,
         {},
         QStringLiteral("-0.010mm"),
         {}},
        // At start-up both step amounts are 0: the first arrow moves by the
        // finest X step all the same (0.001 mm, 1.6 pulses), and so does the next.
        {"FirstArrowsAfterStart_MoveByTheFinestStep",
         nullptr,
         {{arrow(kKeyRight), "C2FX"}, {arrow(kKeyRight), QByteArray("C2FX") + "C1X"}},
         3,
         0,
         QStringLiteral("0.002mm"),
         {},
         {}},
        {"OriginReturn_DrivesTheBoardBackToZero",
         nullptr,
         {{press(MainWindow::XP1P), "C1600FX"},
          {press(MainWindow::YM1P), QByteArray("C1600FX") + "Y"},
          {press(MainWindow::Zero_Rtn_X), QByteArray("C1600FX") + "Y" + "RX"},
          {press(MainWindow::Zero_Rtn_Y), QByteArray("C1600FX") + "Y" + "RX" + "Y"}},
         0,
         0,
         QStringLiteral("0.000mm"),
         QStringLiteral("0.000mm"),
         {}},
        // A fine drive (gear 50: 0.0000125 mm per pulse) makes 1 mm 80000
        // pulses: the move goes out in commands of at most 32767 pulses, and
        // the origin return from there is refused without a byte.
        {"LongMoveSplit_ThenOriginReturnRefusedSendingNothing",
         [](Tester& t) {
             t.st.GIAX = 50;
             MOT_CALC(t);
         },
         {{press(MainWindow::XP1P), QByteArray("C32767FX") + "X" + "C14466X"},
          {press(MainWindow::Zero_Rtn_X), QByteArray("C32767FX") + "X" + "C14466X"}},
         80000,
         0,
         QStringLiteral("1.000mm"),
         {},
         {QStringLiteral("移動量が多すぎます。")}},
    };
    return scenarios;
}
