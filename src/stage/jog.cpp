#include "stage/jog.h"

#include <QString>
#include <cstdlib>

#include "core/controls.h"
#include "core/tester.h"
#include "stage/moves.h"

namespace {

const char* const kMain = "MainWindow";
const char* const kXy = "XYMOVE";

struct Jog {
    const char* button;
    char axis;
    std::int16_t amount;
};

// Take-up follows the X minus and Y plus amounts (XXNN, YYNN), the directions
// the controller runs with the letter "R".
constexpr Jog kJogs[] = {
    {"XP1P", 'X', 1000}, {"XP10", 'X', 100}, {"XP01", 'X', 10},   {"XP001", 'X', 1},
    {"XM001", 'X', -1},  {"XM01", 'X', -10}, {"XM10", 'X', -100}, {"XM1P", 'X', -1000},
    {"YP1P", 'Y', 1000}, {"YP10", 'Y', 100}, {"YP01", 'Y', 10},   {"YP001", 'Y', 1},
    {"YM001", 'Y', -1},  {"YM01", 'Y', -10}, {"YM10", 'Y', -100}, {"YM1P", 'Y', -1000},
};

// XYMOVE's buttons run the main window's controls of the same meaning.
struct Twin {
    const char* xyButton;
    const char* mainControl;
};
constexpr Twin kTwins[] = {
    {"Command1", "XP1P"},        {"Command2", "XP10"},     {"Command3", "XP01"},
    {"Command4", "XP001"},       {"Command5", "XM001"},    {"Command6", "XM01"},
    {"Command7", "XM10"},        {"Command8", "XM1P"},     {"Command9", "YP1P"},
    {"Command10", "YP10"},       {"Command11", "YP01"},    {"Command12", "YM01"},
    {"Command13", "YM10"},       {"Command14", "YM1P"},    {"Command20", "Zero_Rtn_X"},
    {"Command21", "Zero_Rtn_Y"}, {"Command19", "G_RES"},   {"Command18", "KIROKU"},
    {"Command16", "zone_out"},   {"Command17", "zone_in"}, {"Command22", "KIROKU_CAN"},
};

constexpr const char* kBars[][2] = {
    {"band8", "band"}, {"Xmirr8", "Xmirr"}, {"Ymirr8", "Ymirr"}, {"Rad8", "Rad"}};

void copyBar(Tester& t, const char* fromForm, const char* from, const char* toForm,
             const char* to) {
    const Control c = t.ui[fromForm][from];
    const QString tf = QString::fromUtf8(toForm), tn = QString::fromUtf8(to);
    setScrollRange(t, tf, tn, c.min, c.max);
    setScrollValue(t, tf, tn, c.value);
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

bool KeyDown(Tester& t, int keyCode, int shift) {
    if (keyCode < kKeyLeft || keyCode > kKeyDown) return false;
    MoveGuard g(t);
    if (!g.acquired()) return true;
    TesterState& s = t.st;
    const bool xAxis = keyCode == kKeyLeft || keyCode == kKeyRight;
    const bool minus = keyCode == kKeyLeft || keyCode == kKeyUp;
    std::int32_t& m = xAxis ? s.MOVE_X : s.MOVE_Y;
    const std::int32_t a = std::abs(KEY_STEP(m, xAxis ? 'X' : 'Y', shift));
    m = minus ? -a : a;
    if (xAxis)
        X_MOVE(t, m);
    else
        Y_MOVE(t, m);
    MOVE_SEND(t);
    return true;
}

void XYMOVE_Show(Tester& t) {
    Form& f = t.ui[kXy];
    f.caption = QStringLiteral("XＹ");
    for (const auto& bar : kBars) {
        const Control& src = t.ui[kMain][bar[1]];
        Control& dst = f[bar[0]];
        dst.min = src.min;
        dst.max = src.max;
        dst.value = src.value;
    }
    // A twin of a main-window control that has no action yet is shown
    // disabled, as that control is.
    for (const Twin& tw : kTwins)
        f[tw.xyButton].enabled =
            t.events.has(QString::fromUtf8(kMain), QString::fromUtf8(tw.mainControl), Event::Click);
    f.shown = true;
}

void XYMENU_Click(Tester& t) {
    if (t.st.disp_xy == 1) {
        t.st.disp_xy = 0;
        t.ui[kXy].shown = false;
        return;
    }
    t.st.disp_xy = 1;
    XYMOVE_Show(t);
}

void registerJogEvents(Tester& t) {
    Events& e = t.events;
    for (const Jog& j : kJogs) {
        const Jog jog = j;
        e.on(kMain, jog.button, Event::Click, [&t, jog] {
            if (jog.axis == 'X')
                XXNN(t, jog.amount);
            else
                YYNN(t, jog.amount);
        });
    }
    e.on(kMain, "Zero_Rtn_X", Event::Click, [&t] { Zero_Rtn_X(t); });
    e.on(kMain, "Zero_Rtn_Y", Event::Click, [&t] { Zero_Rtn_Y(t); });
    e.on(kMain, "G_RES", Event::Click, [&t] { G_RES(t); });
    e.on(kMain, "XYMENU", Event::Click, [&t] { XYMENU_Click(t); });

    for (const Twin& tw : kTwins) {
        const char* target = tw.mainControl;
        e.on(kXy, tw.xyButton, Event::Click,
             [&t, target] { t.events.fire(kMain, target, Event::Click); });
    }
    e.on(kXy, "Command15", Event::Click, [&t] { t.ui[kXy].shown = false; });

    // The copy back raises the main control's own change operation; its copy
    // to this window finds the value already there, which ends the exchange.
    for (const auto& bar : kBars) {
        const char* mine = bar[0];
        const char* theirs = bar[1];
        e.on(kXy, mine, Event::Change,
             [&t, mine, theirs] { copyBar(t, kXy, mine, kMain, theirs); });
    }
}
