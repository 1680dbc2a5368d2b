#include "link/config_commands.h"

#include <QStringList>

#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/accel.h"
#include "core/windows/cmdsend.h"
#include "core/windows/main_window.h"
#include "core/windows/minmax.h"
#include "core/windows/workinf.h"
#include "link/accel_table.h"
#include "link/config_texts.h"
#include "link/controller_link.h"
#include "link/work_info.h"

using namespace Qt::StringLiterals;

namespace {

template <std::size_t N>
QString lines(const char* const (&sentences)[N]) {
    QStringList l;
    for (const char* s : sentences) l << QString::fromUtf8(s);
    return l.join(QLatin1Char('\n'));
}

void tell(Tester& t, const QString& s, Operator::Icon icon = Operator::Icon::None) {
    t.ports.op.message(s, icon);
}

// A sequence stops after an exchange that the port or the line let down (the
// operator has been told); the flags it set go back to 0. A command refused
// before the port (not opened, a bad port name) is told by the link, and the
// rest of the sequence is told the same.
bool failed(Tester& t, const LinkOutcome& r) {
    if (!r.lineFailed()) return false;
    t.st.tout_flg = 0;
    t.st.open_er = 0;
    return true;
}

QString number(const char* prefix, int n, const char* suffix) {
    return QLatin1String(prefix) + QString::number(n) + QLatin1String(suffix);
}

// After a reset or a free command the controller's held count and direction
// are not known: the next move states both (a count is never negative).
void heldStateUnknown(Tester& t) {
    t.st.SV_MV = -1;
    t.st.LAST_DIR.clear();
}

// The brake command, and the reset when the operator asked for it, after a
// speed or table change.
void brakeAndReset(Tester& t) {
    SEND_CMD1(t, t.st.BRAK == 1 ? u"C13AC1E"_s : u"C13AC0E"_s);
    const bool reset = t.st.WReset == 1;
    if (reset) SEND_CMD1(t, u"W"_s);
    t.st.SV_MV = 0;
    if (reset) heldStateUnknown(t);
}

// A box whose text is not an integer of 16 bits: one line for the operator.
// Nothing is changed when any box is refused.
struct TypedBox {
    ControlId box;
    const char* what;
};
std::optional<std::int16_t> boxValue(Tester& t, const TypedBox& b, QStringList& refused) {
    const QString typed = t.ui[b.box].text;
    if (auto v = wholeNumberIn(typed, -32768, 32767)) return static_cast<std::int16_t>(*v);
    refused << QString::fromUtf8(b.what) + u"の「"_s + quotedEntry(typed) +
                   QString::fromUtf8(configtext::kNotUsable);
    return std::nullopt;
}
void tellRefused(Tester& t, QStringList refused) {
    refused << QString::fromUtf8(configtext::kWholeNumberHint)
            << QString::fromUtf8(configtext::kNothingChanged);
    tell(t, refused.join(QLatin1Char('\n')), Operator::Icon::Warning);
}

// The brake and reset choices appear in both MINMAX and ACCEL; a click in
// one stores the flag at once and the other shows it too.
void showBrakeAndReset(Tester& t) {
    t.ui[MINMAX::Check2].checked = t.st.BRAK == 1 ? 1 : 0;
    t.ui[MINMAX::Check3].checked = t.st.WReset == 1 ? 1 : 0;
    t.ui[ACCEL::Check1].checked = t.st.BRAK == 1 ? 1 : 0;
    t.ui[ACCEL::Check2].checked = t.st.WReset == 1 ? 1 : 0;
}

// Every configuration dialog opens with the internal-data window beside it,
// where the operator watches the commands and their echoes.
void openDialog(Tester& t, const WindowDecl& form) {
    t.st.WORK_INF_FLG = 1;
    t.ui[WORKINF::window].shown = true;
    t.ui[form].shown = true;
    t.st.SV_MV = 0;
}

// ---- MINMAX ---------------------------------------------------------------

// The speeds the controller takes: pulse widths up to 255, 0 meaning "not
// sent".
constexpr std::int16_t kMaxSpeed = 255;
bool speedTaken(std::int32_t v) { return v >= 0 && v <= kMaxSpeed; }

const TypedBox kSpeedBoxes[4] = {{MINMAX::Text1, configtext::kMaxX},
                                 {MINMAX::Text2, configtext::kMinX},
                                 {MINMAX::Text3, configtext::kMaxY},
                                 {MINMAX::Text4, configtext::kMinY}};

void MOT_MINMAX_Click(Tester& t) {
    const TesterState& s = t.st;
    Form& f = t.ui[MINMAX::window];
    f.caption = QString::fromUtf8(configtext::kMinmaxCaption);
    f[MINMAX::Label6].text = QString::fromUtf8(configtext::kMinmaxUnit);
    f[MINMAX::Label5].text = lines(configtext::kMinmaxNotes);
    f[MINMAX::Text1].text = QString::number(s.MSPEED_X);
    f[MINMAX::Text2].text = QString::number(s.LSPEED_X);
    f[MINMAX::Text3].text = QString::number(s.MSPEED_Y);
    f[MINMAX::Text4].text = QString::number(s.LSPEED_Y);
    f[MINMAX::Check1].checked = s.ST_SP == 1 ? 1 : 0;
    showBrakeAndReset(t);
    openDialog(t, MINMAX::window);
}

void minmaxChange(Tester& t) {
    TesterState& s = t.st;
    QStringList refused;
    std::int16_t v[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (auto x = boxValue(t, kSpeedBoxes[i], refused)) v[i] = *x;
    }
    if (!refused.isEmpty()) {
        tellRefused(t, refused);
        return;
    }
    // A speed the controller does not take (above 255, or negative) is
    // refused whole: nothing is stored, written to the settings or sent.
    for (std::int16_t speed : v) {
        if (!speedTaken(speed)) {
            tell(t, QString::fromUtf8(configtext::kSpeedTooHigh));
            return;
        }
    }
    s.MSPEED_X = v[0];
    s.LSPEED_X = v[1];
    s.MSPEED_Y = v[2];
    s.LSPEED_Y = v[3];
    SPEED_CNG_Click(t);
    // The brake and the reset follow even when the speeds ended early.
    brakeAndReset(t);
}

// ---- ACCEL ----------------------------------------------------------------

const TypedBox kOffsetBox = {ACCEL::Text2, configtext::kOffsetTitle};

void MOT_ACCEL_Click(Tester& t) {
    Form& f = t.ui[ACCEL::window];
    f.caption = QString::fromUtf8(configtext::kAccelCaption);
    f[ACCEL::Label2].text = QString::fromUtf8(configtext::kTableTitle);
    f[ACCEL::Label4].text = lines(configtext::kAccelNotes);
    f[ACCEL::Text1].text = t.st.acctb;
    f[ACCEL::Text2].text = QString::number(t.st.XOFF);
    f[ACCEL::Label3].text.clear();
    showBrakeAndReset(t);
    openDialog(t, ACCEL::window);
}

// "データ確認": stores the table text and the offset, checks the table and
// shows the report. A refused offset changes nothing and counts as a failed
// check, so that no table goes out.
AccelTable accelCheck(Tester& t) {
    Form& f = t.ui[ACCEL::window];
    QStringList refused;
    const auto offset = boxValue(t, kOffsetBox, refused);
    if (!offset) {
        tellRefused(t, refused);
        AccelTable none;
        none.error = true;
        return none;
    }
    t.st.acctb = f[ACCEL::Text1].text;
    t.st.XOFF = *offset;
    AccelTable a = checkAccelTable(t.st.acctb, *offset);
    for (const QString& m : a.messages) tell(t, m);
    f[ACCEL::Label3].text = a.report;
    return a;
}

void accelSend(Tester& t) {
    const AccelTable a = accelCheck(t);
    if (a.error) return;
    if (failed(t, SEND_CMD1(t, u"C16A"_s))) return;
    // From here on a failure is reported by the exchange and the rest goes out.
    for (int i = 1; i <= a.n; ++i) SEND_CMD1(t, number("C", a.T[std::size_t(i)], "E"));
    SEND_CMD1(t, u"C11A"_s);
    SEND_CMD1(t, number("C", a.n, "E"));
    SEND_CMD1(t, number("C", a.offset + 128, "E"));
    const int t1 = a.T[1];
    SEND_CMD1(t, u"C06A"_s);
    SEND_CMD1(t, number("C", t1 + a.offset, "E"));
    SEND_CMD1(t, number("C", t1, "E"));
    t.st.LSPEED_X = static_cast<std::int16_t>(t1 + a.offset);
    t.st.LSPEED_Y = static_cast<std::int16_t>(t1);
    brakeAndReset(t);
}

void accelEnd(Tester& t) {
    Form& f = t.ui[ACCEL::window];
    QStringList refused;
    const auto offset = boxValue(t, kOffsetBox, refused);
    if (!offset) {
        tellRefused(t, refused);  // the dialog stays open for the correction
        return;
    }
    t.st.acctb = f[ACCEL::Text1].text;
    t.st.XOFF = *offset;
    f.shown = false;
}

// ---- CMDSEND --------------------------------------------------------------

void CMDSEND_EX_Click(Tester& t) {
    Form& f = t.ui[CMDSEND::window];
    f.caption = QString::fromUtf8(configtext::kCmdsendCaption);
    f[CMDSEND::Label4].text = lines(configtext::kPhaseNotes);
    f[CMDSEND::Label2].text = lines(configtext::kMaintenanceNotes);
    f[CMDSEND::Text1].text.clear();
    f[CMDSEND::Text2].text = t.st.STCMD1;
    f[CMDSEND::Text3].text = t.st.STCMD2;
    openDialog(t, CMDSEND::window);
}

void cmdsendSend(Tester& t) {
    const QString cmd = t.ui[CMDSEND::Text1].text;
    const bool goes = !cmd.isEmpty() && !linkBusy(t) && commandRefusal(cmd).isEmpty();
    CMDSEND_EX_GO(t);  // a refused command is told there
    if (goes) heldStateUnknown(t);
}

// "登録": the opening commands go to the controller as the free command does,
// so they are held to the same rules; a refused one leaves both as they were.
void cmdsendRegister(Tester& t) {
    const QString c1 = t.ui[CMDSEND::Text2].text, c2 = t.ui[CMDSEND::Text3].text;
    for (const QString& c : {c1, c2}) {
        if (const QString why = commandRefusal(c); !why.isEmpty()) {
            tell(t, why, Operator::Icon::Warning);
            return;
        }
    }
    t.st.STCMD1 = c1;
    t.st.STCMD2 = c2;
}

}  // namespace

void SPEED_CNG_Click(Tester& t) {
    const TesterState& s = t.st;
    // The dialog and the settings reader keep the speeds within what the
    // controller takes; should one be outside all the same, no speed goes out.
    for (std::int16_t v : {s.MSPEED_X, s.LSPEED_X, s.MSPEED_Y, s.LSPEED_Y}) {
        if (!speedTaken(v)) {
            tell(t, QString::fromUtf8(configtext::kSpeedTooHigh));
            return;
        }
    }
    if (s.MSPEED_X > 0 && failed(t, SEND_CMD1(t, number("C", s.MSPEED_X, "H")))) return;
    if (s.LSPEED_X > 0 && failed(t, SEND_CMD1(t, number("C", s.LSPEED_X, "L")))) return;
    if (s.MSPEED_Y > 0) SEND_CMD1(t, number("C", s.MSPEED_Y, "h"));
    if (s.LSPEED_Y > 0) SEND_CMD1(t, number("C", s.LSPEED_Y, "l"));
    SEND_CMD1(t, u"C11A"_s);
    SEND_CMD1(t, u"C0E"_s);
}

void registerConfigEvents(Tester& t) {
    Events& e = t.events;
    e.on(MainWindow::MOT_MINMAX, Event::Click, [&t] { MOT_MINMAX_Click(t); });
    e.on(MainWindow::MOT_ACCEL, Event::Click, [&t] { MOT_ACCEL_Click(t); });
    e.on(MainWindow::CMDSEND_EX, Event::Click, [&t] { CMDSEND_EX_Click(t); });

    // Check boxes store their flag at once.
    const struct {
        ControlId box;
        std::int16_t TesterState::*flag;
    } checks[] = {{MINMAX::Check1, &TesterState::ST_SP},
                  {MINMAX::Check2, &TesterState::BRAK},
                  {MINMAX::Check3, &TesterState::WReset},
                  {ACCEL::Check1, &TesterState::BRAK},
                  {ACCEL::Check2, &TesterState::WReset}};
    for (const auto& c : checks) {
        e.on(c.box, Event::Click, [&t, c] {
            t.st.*c.flag = t.ui[c.box].checked != 0 ? 1 : 0;
            showBrakeAndReset(t);
        });
    }
    e.on(MINMAX::Command1, Event::Click, [&t] { minmaxChange(t); });
    e.on(MINMAX::Command2, Event::Click, [&t] { t.ui[MINMAX::window].shown = false; });

    e.on(ACCEL::Command1, Event::Click, [&t] { accelCheck(t); });
    e.on(ACCEL::Command2, Event::Click, [&t] { accelSend(t); });
    e.on(ACCEL::Command3, Event::Click, [&t] { accelEnd(t); });

    e.on(CMDSEND::Command2, Event::Click, [&t] { cmdsendSend(t); });
    e.on(CMDSEND::Command1, Event::Click, [&t] {
        t.ui[CMDSEND::Text1].text.clear();
        t.ui[CMDSEND::window].shown = false;
    });
    e.on(CMDSEND::Command3, Event::Click, [&t] { cmdsendRegister(t); });
}
