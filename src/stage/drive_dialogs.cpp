/*
 * Shows and stores the motor settings (MOTER) and backlash (BACKL) dialogs. Showing them copies
 * TesterState into the boxes and option buttons. Option and check clicks write TesterState at
 * once, while the numeric boxes are taken only when Command1 is clicked. Each refused entry keeps
 * its old value and is collected into a single warning. registerDriveEvents binds these handlers
 * to the main window's menu entries and to the dialogs' controls.
 */
#include "stage/drive_dialogs.h"

#include <QStringList>
#include <cstdint>

#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/backl.h"
#include "core/windows/main_window.h"
#include "core/windows/moter.h"
#include "link/port_choice.h"
#include "stage/drive_geometry.h"

using namespace Qt::StringLiterals;

namespace {

// The option buttons of one row show the code in force; none is selected
// for a code that is not theirs.
void showOptions(Tester& t, const ControlId (&options)[3], int code) {
    // Codes 3, 5 and 6 pair by index with the three buttons of a row, the same pairing
    // registerDriveEvents uses. A code outside these three leaves every button unchecked.
    const int codes[3] = {3, 5, 6};
    for (int i = 0; i < 3; ++i) t.ui[options[i]].checked = codes[i] == code ? 1 : 0;
}

constexpr ControlId kXOptions[3] = {MOTER::Option1, MOTER::Option2, MOTER::Option3};
constexpr ControlId kYOptions[3] = {MOTER::Option4, MOTER::Option5, MOTER::Option6};

void showMoter(Tester& t) {
    const TesterState& s = t.st;
    Form& f = t.ui[MOTER::window];
    f.caption = u"モーター設定"_s;
    f[MOTER::Text1].text = QString::number(s.STEPX);
    f[MOTER::Text2].text = QString::number(s.GIAX);
    f[MOTER::Text4].text = QString::number(s.STEPY);
    f[MOTER::Text5].text = QString::number(s.GIAY);
    f[MOTER::Text7].text = s.COMX;
    f[MOTER::Text8].text = QString::number(s.BRATE);
    showOptions(t, kXOptions, s.PTX);
    showOptions(t, kYOptions, s.PTY);
    // Any com_open other than 1 shows Option8 selected.
    f[MOTER::Option7].checked = s.com_open == 1 ? 1 : 0;
    f[MOTER::Option8].checked = s.com_open == 1 ? 0 : 1;
    showPortChoice(t);
    f.shown = true;
}

// A box whose text is not a whole number in range keeps the member's value;
// the operator is told which, in one message.
template <typename T>
void takeBox(Tester& t, ControlId box, const QString& what, T& member, std::int32_t lo,
             std::int32_t hi, QStringList& refused) {
    // wholeNumberIn limits the value to [lo, hi] before the cast to T, and the quoted entry keeps
    // the warning short.
    const QString text = t.ui[box].text;
    if (auto v = wholeNumberIn(text, lo, hi)) {
        member = static_cast<T>(*v);
        return;
    }
    refused << what + u"の「"_s + quotedEntry(text) + u"」は使えません。"_s + u"前の値 "_s +
                   QString::number(member) + u" のままです。"_s;
}

void moterStore(Tester& t) {
    TesterState& s = t.st;
    QStringList refused;
    takeBox(t, MOTER::Text1, u"左右（Ｘ）のステップ／回転"_s, s.STEPX, 1, 32767, refused);
    takeBox(t, MOTER::Text2, u"左右（Ｘ）のギア比"_s, s.GIAX, 1, 32767, refused);
    takeBox(t, MOTER::Text4, u"前後（Ｙ）のステップ／回転"_s, s.STEPY, 1, 32767, refused);
    takeBox(t, MOTER::Text5, u"前後（Ｙ）のギア比"_s, s.GIAY, 1, 32767, refused);
    // The port name is taken as typed, without any check.
    s.COMX = t.ui[MOTER::Text7].text;
    takeBox(t, MOTER::Text8, u"通信速度"_s, s.BRATE, 1, 2147483647, refused);
    if (!refused.isEmpty())
        t.ports.op.message(refused.join(QLatin1Char('\n')), Operator::Icon::Warning);
    // This note is shown even after a warning, because the values only take effect at the next
    // start; the dialog closes either way.
    t.ports.op.message(u"次の起動から有効です"_s);
    t.ui[MOTER::window].shown = false;
}

void showBackl(Tester& t) {
    const TesterState& s = t.st;
    Form& f = t.ui[BACKL::window];
    f.caption = u"バックラッシュ"_s;
    f[BACKL::Text3].text = QString::number(s.BACKX_SB);
    f[BACKL::Text4].text = QString::number(s.BACKY_SB);
    f[BACKL::Check2].checked = s.BACKF_SB == 1 ? 1 : 0;
    f.shown = true;
}

// Negative amounts are accepted: they only reverse the order of the two
// take-up steps.
void backlStore(Tester& t) {
    TesterState& s = t.st;
    Form& f = t.ui[BACKL::window];
    QStringList refused;
    // The bounds are those of std::int16_t, so the cast never wraps.
    auto take = [&](ControlId box, const QString& what, std::int16_t& member) {
        if (auto v = wholeNumberIn(f[box].text, -32768, 32767)) {
            member = static_cast<std::int16_t>(*v);
            return;
        }
        refused << what + u"の「"_s + quotedEntry(f[box].text) + u"」は使えません。前の値 "_s +
                       QString::number(member) + u" のままです。"_s;
    };
    take(BACKL::Text3, u"Ｘもどし量"_s, s.BACKX_SB);
    take(BACKL::Text4, u"Ｙもどし量"_s, s.BACKY_SB);
    // The label is refreshed whether or not an entry was refused.
    refreshLabel45(t);
    if (!refused.isEmpty())
        t.ports.op.message(refused.join(QLatin1Char('\n')), Operator::Icon::Warning);
}

}  // namespace

void MOTERZ_Click(Tester& t) {
    showMoter(t);
    MOT_CALC(t);
}

void BACKLH_Click(Tester& t) { showBackl(t); }

void registerDriveEvents(Tester& t) {
    Events& e = t.events;
    e.on(MainWindow::MOTERZ, Event::Click, [&t] { MOTERZ_Click(t); });
    e.on(MainWindow::BACKLH, Event::Click, [&t] { BACKLH_Click(t); });

    const int codes[3] = {3, 5, 6};
    for (int i = 0; i < 3; ++i) {
        const int code = codes[i];
        // An option click writes PTX or PTY at once. Command2 only hides the dialog, so cancelling
        // does not undo these clicks.
        e.on(kXOptions[i], Event::Click, [&t, code] {
            t.st.PTX = static_cast<std::int16_t>(code);
            showOptions(t, kXOptions, code);
        });
        e.on(kYOptions[i], Event::Click, [&t, code] {
            t.st.PTY = static_cast<std::int16_t>(code);
            showOptions(t, kYOptions, code);
        });
    }
    // Open 1 binds Option7 and open 0 binds Option8, and each click checks one button and clears
    // the other.
    for (int open : {1, 0}) {
        e.on(open == 1 ? MOTER::Option7 : MOTER::Option8, Event::Click, [&t, open] {
            t.st.com_open = static_cast<std::int16_t>(open);
            t.ui[MOTER::Option7].checked = open;
            t.ui[MOTER::Option8].checked = 1 - open;
        });
    }
    e.on(MOTER::Command1, Event::Click, [&t] { moterStore(t); });
    e.on(MOTER::Command2, Event::Click, [&t] { t.ui[MOTER::window].shown = false; });

    // The backlash flag is stored the moment the box is clicked, without waiting for Command1.
    e.on(BACKL::Check2, Event::Click, [&t] {
        t.st.BACKF_SB = t.ui[BACKL::Check2].checked != 0 ? 1 : 0;
        refreshLabel45(t);
    });
    e.on(BACKL::Command1, Event::Click, [&t] { backlStore(t); });
}
