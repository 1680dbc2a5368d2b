/*
 * Builds the automatic-measurement dialog and ties its controls to the tester's settings and to
 * the run. registerAutoEvents fills the form's fixed texts once and binds each control's click.
 * AutogLoad copies TesterState into the boxes, and AutogSet reads them back; it keeps every value
 * that parses and sets autog_invalid when any check fails. Start and the two test modes are
 * refused while JIDOUF marks a run. Otherwise they read the Text7 delay, wait, re-run AutogSet and
 * only then call auto_Click. The buzzer and sound check boxes keep auto_bz and auto_sd from both
 * being 1 after a click.
 */
#include "measure/auto_dialog.h"

#include <QString>
#include <QStringList>

#include "capture/capture_commands.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "measure/precise_null.h"
#include "platform/clock.h"
#include "zones/overlays.h"

using namespace Qt::StringLiterals;

namespace {

void tell(Tester& t, const char* text) { t.ports.op.message(QString::fromUtf8(text)); }

// A control paired with its fixed UTF-8 text; defineForm writes each one once.
struct Caption {
    ControlId control;
    const char* text;
};
constexpr Caption kCaptions[] = {
    {AUTOG::Label1, "Ｙ方向移動量"},
    {AUTOG::Label5, "レベル１"},
    {AUTOG::Label6, "レベル２"},
    {AUTOG::Label7, "レベル３"},
    {AUTOG::Label2, "１／１００ｍｍ単位　　１～１００"},
    {AUTOG::Label8,
     "１０以上は１０単位（１０，２０，３０・・・）で指定する。                  "
     "移動量は、レベル１＞レベル２＞レベル３ になるように指定する"},
    {AUTOG::Label13, "Ｘ方向移動量"},
    {AUTOG::Label14, "１／１０００ｍｍ単位　　０～１０　（０は、Ｘ移動なし）"},
    {AUTOG::Label9, "左右ゾーン輝度の誤差範囲"},
    {AUTOG::Label11, "輝度測定までのサンプリング数       （デジタルフィルターの係数と関連）"},
    {AUTOG::Label15, "時限スタート（秒）"},
    {AUTOG::Check1, "開始終了時にブザー"},
    {AUTOG::Check2, "開始終了時にサウンド　（フォルダ）"},
    {AUTOG::Label3, "開始"},
    {AUTOG::Label4, "終了"},
    {AUTOG::Command6, "開始サウンドテスト"},
    {AUTOG::Command7, "終了サウンドテスト"},
    {AUTOG::Command1, "設定"},
    {AUTOG::Command2, "自動測定開始"},
    {AUTOG::Command4, "テストモード１"},
    {AUTOG::Command5, "テストモード２"},
    {AUTOG::Command3, "閉じる"},
    {AUTOG::Frame1, "Frame1"},
    // The run's own controls: its stop and its progress.
    {AUTOG::Command8, "測定停止"},
    // The precision null and its settings.
    {AUTOG::Check3, "精密ヌル"},
    {AUTOG::Label17, "片側の読み数　２～１０"},
    {AUTOG::Label18, "読みの間隔　１／１０００ｍｍ単位　１～１００"},
    {AUTOG::Label19, "組数　１～９"},
    // How long the stage is left to come to rest after a move before a reading.
    {AUTOG::Label20, "移動後の静定時間（ms）　０～１００００"},
    // How many passes the run makes over its zones.
    {AUTOG::Label21, "測定の回数（組）　１～９"},
};

// The number boxes, their settings and the label the operator knows them by.
struct NumberBox {
    ControlId box;
    // A pointer to member, so AutogLoad and AutogSet walk the same table in opposite directions
    // and a new box needs only one entry here.
    std::int16_t TesterState::*member;
    // Named in the message that lists boxes which could not be read as whole numbers.
    const char* label;
};
constexpr NumberBox kBoxes[] = {
    {AUTOG::Text1, &TesterState::LV1, "レベル１"},
    {AUTOG::Text2, &TesterState::LV2, "レベル２"},
    {AUTOG::Text3, &TesterState::LV3, "レベル３"},
    {AUTOG::Text4, &TesterState::OKERR, "左右ゾーン輝度の誤差範囲"},
    {AUTOG::Text5, &TesterState::NSAMP, "輝度測定までのサンプリング数"},
    {AUTOG::Text6, &TesterState::XU, "Ｘ方向移動量"},
    {AUTOG::Text7, &TesterState::JIGEN, "時限スタート（秒）"},
    {AUTOG::Text11, &TesterState::PN_SIDE, "片側の読み数"},
    {AUTOG::Text12, &TesterState::PN_PITCH, "読みの間隔"},
    {AUTOG::Text13, &TesterState::PN_SETS, "組数"},
    {AUTOG::Text14, &TesterState::SETTLE, "移動後の静定時間"},
    {AUTOG::Text30, &TesterState::SCAN_STEP, "全径スキャンのステップ"},
    {AUTOG::Text15, &TesterState::SETS, "測定の回数"},
};

constexpr const char* kOrder = " レベル1 > レベル2 > レベル3 となっていない。";
constexpr const char* kLevelValue = " レベル1、レベル2、レベル3 の値不適。";
constexpr const char* kXValue = " X移動量の値が不適。";
constexpr const char* kFolderTooLong = "サウンドファイル格納のフォルダ名が長すぎます。";
constexpr const char* kNotNumbers = "整数として読めない欄があります（前の値のままです）：";
constexpr const char* kPreciseValue =
    " 精密ヌルの設定値が不適（片側の読み数２～１０、間隔１～１００、組数１～９）。";
constexpr const char* kSettleValue = " 移動後の静定時間の値が不適（０～１００００ ms）。";
constexpr const char* kSetsValue = " 測定の回数の値が不適（１～９）。";
constexpr const char* kBadDelay = "時限スタート（秒）は０～３２の整数で指定してください。";

// These limits and the ones written in kSettleValue and kSetsValue must agree.
constexpr int kMaxSettleMs = 10000;
constexpr int kMaxSets = 9;

// The start delay is held in 16-bit milliseconds: 32 seconds at most.
constexpr int kMaxDelaySeconds = 32;

void setCheck(Tester& t, ControlId box, int on) { t.ui[box].checked = on; }

// Turning the buzzer on clears the sound flag and unchecks Check2; turning it off clears only
// auto_bz.
void Check1_Click(Tester& t) {
    if (t.ui[AUTOG::Check1].checked != 0) {
        t.st.auto_bz = 1;
        t.st.auto_sd = 0;
        setCheck(t, AUTOG::Check2, 0);
    } else {
        t.st.auto_bz = 0;
    }
}

void Check2_Click(Tester& t) {
    if (t.ui[AUTOG::Check2].checked != 0) {
        t.st.auto_sd = 1;
        t.st.auto_bz = 0;
        setCheck(t, AUTOG::Check1, 0);
    } else {
        t.st.auto_sd = 0;
    }
}

// Any nonzero checked state maps to PNULL 1, and unchecked to 0.
void Check3_Click(Tester& t) { t.st.PNULL = t.ui[AUTOG::Check3].checked != 0 ? 1 : 0; }

void defineForm(Tester& t) {
    Form& f = t.ui[AUTOG::window];
    f.caption = u"自動測定"_s;
    for (const Caption& c : kCaptions) f[c.control].text = QString::fromUtf8(c.text);
    // The stop button stays disabled until a run enables it.
    f[AUTOG::Command8].enabled = false;
    f[AUTOG::ProgressBar1].min = 0;
    // A 0..1 range stands until a run's progress sets zones times sets as the maximum.
    f[AUTOG::ProgressBar1].max = 1;
}

}  // namespace

void AutogLoad(Tester& t) {
    Form& f = t.ui[AUTOG::window];
    const TesterState& s = t.st;
    // Every number box shows its setting in plain decimal, for example -5 as "-5".
    for (const NumberBox& b : kBoxes) f[b.box].text = QString::number(s.*b.member);
    f[AUTOG::Text8].text = s.NM_SOUND;
    f[AUTOG::Text9].text = s.ST_SOUND;
    f[AUTOG::Text10].text = s.EN_SOUND;
    f[AUTOG::Check3].checked = s.PNULL == 1 ? 1 : 0;
    // Setting a check box runs its click handler: Check1 wins when both flags are set.
    setCheck(t, AUTOG::Check1, 0);
    setCheck(t, AUTOG::Check2, 0);
    if (t.st.auto_bz == 1) {
        setCheck(t, AUTOG::Check1, 1);
        Check1_Click(t);
    }
    if (t.st.auto_sd == 1) {
        setCheck(t, AUTOG::Check2, 1);
        Check2_Click(t);
    }
    // The form is shown only after every box and check has been filled.
    f.shown = true;
}

bool AutogSet(Tester& t) {
    TesterState& s = t.st;
    Form& f = t.ui[AUTOG::window];
    // Cleared first so that a failure from an earlier call does not outlive a correct entry.
    t.measure.autog_invalid = 0;
    QStringList unreadable;
    for (const NumberBox& b : kBoxes) {
        // The range is exactly that of int16_t, so the cast cannot wrap; "abc" or "40000" leave
        // the member unchanged and add the box's label instead.
        if (const auto v = wholeNumberIn(f[b.box].text, -32768, 32767))
            s.*b.member = static_cast<std::int16_t>(*v);
        else
            unreadable << QString::fromUtf8(b.label);
    }
    const QString folder = f[AUTOG::Text8].text;
    // With sound_apl at 27, a folder longer than 77 characters keeps the old NM_SOUND; this
    // message does not set autog_invalid.
    if (folder.size() > sound_apl + 50)
        tell(t, kFolderTooLong);
    else
        s.NM_SOUND = folder;
    s.ST_SOUND = f[AUTOG::Text9].text;
    s.EN_SOUND = f[AUTOG::Text10].text;

    // The checks below test the stored values, so an unreadable box is judged by the value it
    // kept.
    if (!unreadable.isEmpty()) {
        t.ports.op.message(QString::fromUtf8(kNotNumbers) + unreadable.join(u"、"_s));
        t.measure.autog_invalid = 1;
    }
    // The levels must fall strictly: LV1 50, LV2 50 fails, as does LV2 20, LV3 20.
    if (s.LV2 >= s.LV1 || s.LV3 >= s.LV2) {
        tell(t, kOrder);
        t.measure.autog_invalid = 1;
    }
    // Each level must lie in 1..100; 0 and negatives count as bad.
    auto bad = [](std::int16_t lv) { return lv <= 0 || lv > 100; };
    if (bad(s.LV1) || bad(s.LV2) || bad(s.LV3)) {
        tell(t, kLevelValue);
        t.measure.autog_invalid = 1;
    }
    if (s.XU < 0 || s.XU > 10) {
        tell(t, kXValue);
        t.measure.autog_invalid = 1;
    }
    if (s.SETTLE < 0 || s.SETTLE > kMaxSettleMs) {
        tell(t, kSettleValue);
        t.measure.autog_invalid = 1;
    }
    if (s.SETS < 1 || s.SETS > kMaxSets) {
        tell(t, kSetsValue);
        t.measure.autog_invalid = 1;
    }
    // The precision null's settings matter only when it is on.
    if (s.PNULL == 1 && !PreciseNullSettingsValid(s)) {
        tell(t, kPreciseValue);
        t.measure.autog_invalid = 1;
    }
    // Every failed check has set the flag and given its own message, so one call can report
    // several problems.
    return t.measure.autog_invalid == 0;
}

namespace {

// The delay typed in Text7, or nothing (and a message) when it cannot be used.
std::optional<int> startDelay(Tester& t) {
    // Only whole seconds from 0 to 32 pass; anything else gives kBadDelay and no start.
    const auto secs = wholeNumberIn(t.ui[AUTOG::Text7].text, 0, kMaxDelaySeconds);
    if (!secs) tell(t, kBadDelay);
    return secs;
}

std::optional<AutoOutcome> startAfter(Tester& t, int delaySeconds) {
    // The boxes are read after the wait, so values changed during the delay are the ones the run
    // uses.
    if (delaySeconds > 0) t.ports.clock.sleepMs(1000 * delaySeconds);
    if (!AutogSet(t)) return std::nullopt;
    // auto_Click can still decline to run and give nothing.
    return auto_Click(t);
}

}  // namespace

std::optional<AutoOutcome> AutogStart(Tester& t) {
    // JIDOUF is 1 while a run holds its lock, so a second start during a run does nothing.
    if (t.st.JIDOUF == 1) return std::nullopt;
    const auto delay = startDelay(t);
    if (!delay) return std::nullopt;
    return startAfter(t, *delay);
}

std::optional<AutoOutcome> AutogTestMode(Tester& t, int mode) {
    if (t.st.JIDOUF == 1) return std::nullopt;
    // A refused delay changes nothing: the modes are switched only for a start.
    const auto delay = startDelay(t);
    if (!delay) return std::nullopt;
    // Only mode 1 sets test_mode; mode 2 leaves it as it was before calling kidog_Click.
    if (mode == 1) t.st.test_mode = 1;
    kidog_Click(t);
    return startAfter(t, *delay);
}

void registerAutoEvents(Tester& t) {
    // The form's texts are set before any handler can open it.
    defineForm(t);
    Events& e = t.events;
    // Each lambda keeps a reference to t, so the Tester must outlive its events.
    e.on(MainWindow::AUTOEX, Event::Click, [&t] { AutogLoad(t); });
    e.on(AUTOG::Check1, Event::Click, [&t] { Check1_Click(t); });
    e.on(AUTOG::Check2, Event::Click, [&t] { Check2_Click(t); });
    e.on(AUTOG::Check3, Event::Click, [&t] { Check3_Click(t); });
    // The result is dropped here; what remains is the messages and autog_invalid.
    e.on(AUTOG::Command1, Event::Click, [&t] { AutogSet(t); });
    e.on(AUTOG::Command2, Event::Click, [&t] { AutogStart(t); });
    e.on(AUTOG::Command4, Event::Click, [&t] { AutogTestMode(t, 1); });
    e.on(AUTOG::Command5, Event::Click, [&t] { AutogTestMode(t, 2); });
    // Closing only hides the form; the settings stay as last stored.
    e.on(AUTOG::Command3, Event::Click, [&t] { t.ui[AUTOG::window].shown = false; });
    e.on(AUTOG::Command6, Event::Click, [&t] { sound_test(t); });
    e.on(AUTOG::Command7, Event::Click, [&t] { sound_test_en(t); });
    // The stop is MAN's: the run ends after its step and the live image returns.
    e.on(AUTOG::Command8, Event::Click, [&t] { MAN_Click(t); });
}
