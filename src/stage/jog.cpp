#include "stage/jog.h"

#include <QString>
#include <cstdlib>

#include "core/controls.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/xymove.h"
#include "link/controller_link.h"
#include "stage/moves.h"

using namespace Qt::StringLiterals;

namespace {

struct Jog {
    ControlId button;
    char axis;
    std::int16_t amount;
};

// Take-up follows the X minus and Y plus amounts (XXNN, YYNN), the directions
// the controller runs with the letter "R".
constexpr Jog kJogs[] = {
    {MainWindow::XP1P, 'X', 1000},  {MainWindow::XP10, 'X', 100},   {MainWindow::XP01, 'X', 10},
    {MainWindow::XP001, 'X', 1},    {MainWindow::XM001, 'X', -1},   {MainWindow::XM01, 'X', -10},
    {MainWindow::XM10, 'X', -100},  {MainWindow::XM1P, 'X', -1000}, {MainWindow::YP1P, 'Y', 1000},
    {MainWindow::YP10, 'Y', 100},   {MainWindow::YP01, 'Y', 10},    {MainWindow::YP001, 'Y', 1},
    {MainWindow::YM001, 'Y', -1},   {MainWindow::YM01, 'Y', -10},   {MainWindow::YM10, 'Y', -100},
    {MainWindow::YM1P, 'Y', -1000},
};

// XYMOVE's buttons run the main window's controls of the same meaning.
struct Twin {
    ControlId xyButton;
    ControlId mainControl;
};
constexpr Twin kTwins[] = {
    {XYMOVE::Command1, MainWindow::XP1P},        {XYMOVE::Command2, MainWindow::XP10},
    {XYMOVE::Command3, MainWindow::XP01},        {XYMOVE::Command4, MainWindow::XP001},
    {XYMOVE::Command5, MainWindow::XM001},       {XYMOVE::Command6, MainWindow::XM01},
    {XYMOVE::Command7, MainWindow::XM10},        {XYMOVE::Command8, MainWindow::XM1P},
    {XYMOVE::Command9, MainWindow::YP1P},        {XYMOVE::Command10, MainWindow::YP10},
    {XYMOVE::Command11, MainWindow::YP01},       {XYMOVE::Command12, MainWindow::YM01},
    {XYMOVE::Command13, MainWindow::YM10},       {XYMOVE::Command14, MainWindow::YM1P},
    {XYMOVE::Command20, MainWindow::Zero_Rtn_X}, {XYMOVE::Command21, MainWindow::Zero_Rtn_Y},
    {XYMOVE::Command19, MainWindow::G_RES},      {XYMOVE::Command18, MainWindow::KIROKU},
    {XYMOVE::Command16, MainWindow::zone_out},   {XYMOVE::Command17, MainWindow::zone_in},
    {XYMOVE::Command22, MainWindow::KIROKU_CAN},
};

// Each XYMOVE scroll bar and the main window's bar it copies.
struct Bar {
    ControlId mine;
    ControlId theirs;
};
constexpr Bar kBars[] = {{XYMOVE::band8, MainWindow::band},
                         {XYMOVE::Xmirr8, MainWindow::Xmirr},
                         {XYMOVE::Ymirr8, MainWindow::Ymirr},
                         {XYMOVE::Rad8, MainWindow::Rad}};

void copyBar(Tester& t, ControlId from, ControlId to) {
    const Control c = t.ui[from];
    setScrollRange(t, to, c.min, c.max);
    setScrollValue(t, to, c.value);
}

}  // namespace

std::int32_t KEY_STEP(std::int32_t m, char axis, int shift) {
    std::int64_t a = std::llabs(std::int64_t(m));
    if (shift == kAlt) {
        if (a == 1000)
            a = 100;
        else if (a == 100)
            a = 10;
        else if (a == 10 && axis == 'X')
            a = 1;
    } else if (shift == kCtrl) {
        if (a == 0)
            a = axis == 'X' ? 1 : 10;
        else if (a == 1 && axis == 'X')
            a = 10;
        else if (a == 10)
            a = 100;
        else if (a == 100)
            a = 1000;
    }
    const std::int64_t r = m <= 0 ? -a : a;
    return (r > 1000 || r < -1000) ? 0 : static_cast<std::int32_t>(r);
}

LinkOutcome jog(Tester& t, char axis, std::int16_t amount) {
    return axis == 'X' ? XXNN(t, amount) : YYNN(t, amount);
}

bool KeyDown(Tester& t, int keyCode, int shift) {
    if (keyCode < kKeyLeft || keyCode > kKeyDown) return false;
    TesterState& s = t.st;
    if (t.stage.move_busy || linkBusy(t)) return true;
    const bool xAxis = keyCode == kKeyLeft || keyCode == kKeyRight;
    const bool minus = keyCode == kKeyLeft || keyCode == kKeyUp;
    std::int32_t& m = xAxis ? s.MOVE_X : s.MOVE_Y;
    std::int32_t a = std::abs(KEY_STEP(m, xAxis ? 'X' : 'Y', shift));
    // No step yet (after start-up, an origin reset or an origin return): the
    // key takes the first step that Ctrl would give, so that it always moves.
    if (a == 0) a = xAxis ? 1 : 10;
    const auto amount = static_cast<std::int16_t>(minus ? -a : a);
    // The key moves as the jog button of that amount does, take-up included,
    // so the knife is approached from the same side whichever way it came.
    jog(t, xAxis ? 'X' : 'Y', amount);
    // The take-up leaves its own step in the amount; the next press repeats
    // the key's step.
    m = amount;
    return true;
}

void XYMOVE_Show(Tester& t) {
    Form& f = t.ui[XYMOVE::window];
    f.caption = u"XＹ"_s;
    for (const Bar& bar : kBars) {
        const Control& src = t.ui[bar.theirs];
        Control& dst = f[bar.mine];
        dst.min = src.min;
        dst.max = src.max;
        dst.value = src.value;
    }
    // A twin of a main-window control that has no action yet is shown
    // disabled, as that control is.
    for (const Twin& tw : kTwins)
        f[tw.xyButton].enabled = t.events.has(tw.mainControl, Event::Click);
    f.shown = true;
}

void XYMENU_Click(Tester& t) {
    if (t.st.disp_xy == 1) {
        t.st.disp_xy = 0;
        t.ui[XYMOVE::window].shown = false;
        return;
    }
    t.st.disp_xy = 1;
    XYMOVE_Show(t);
}

void registerJogEvents(Tester& t) {
    Events& e = t.events;
    for (const Jog& j : kJogs) {
        const Jog button = j;
        e.on(button.button, Event::Click, [&t, button] { jog(t, button.axis, button.amount); });
    }
    e.on(MainWindow::Zero_Rtn_X, Event::Click, [&t] { Zero_Rtn_X(t); });
    e.on(MainWindow::Zero_Rtn_Y, Event::Click, [&t] { Zero_Rtn_Y(t); });
    e.on(MainWindow::G_RES, Event::Click, [&t] { G_RES(t); });
    e.on(MainWindow::XYMENU, Event::Click, [&t] { XYMENU_Click(t); });

    // A twin button is the operator's click on the main window's control:
    // the click is passed on as such, whichever subsystem handles it.
    for (const Twin& tw : kTwins) {
        const ControlId target = tw.mainControl;
        e.on(tw.xyButton, Event::Click, [&t, target] { t.events.fire(target, Event::Click); });
    }
    e.on(XYMOVE::Command15, Event::Click, [&t] { t.ui[XYMOVE::window].shown = false; });

    // The copy back raises the main control's own change operation; its copy
    // to this window finds the value already there, which ends the exchange.
    for (const Bar& bar : kBars) {
        const Bar b = bar;
        e.on(b.mine, Event::Change, [&t, b] { copyBar(t, b.mine, b.theirs); });
    }
}
