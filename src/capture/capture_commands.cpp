/*
 * Carries out the operator's commands around the frame loop: the camera and clipboard input flags,
 * pausing Timer1, switching between camera and screen grabbing, the 10-second counter on Timer2,
 * the rifrate dialog that checks and applies the interval and preview rate, and the CURPOS grab
 * controls. State is shared through t.st (f_stop, C_stop, G_CUT_F, rf_rate, pv_rate) and t.capture
 * (rcnt, pnt, cpfix, cpx, cpy), and Timer1's value carries the interval taken from rf_rate.
 * registerCaptureEvents sets the windows' fixed texts before it binds any event.
 */
#include "capture/capture_commands.h"

#include <cstdint>
#include <limits>

#include "capture/capture_devices.h"
#include "capture/frame_tick.h"
#include "core/controls.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/curpos.h"
#include "core/windows/main_window.h"
#include "core/windows/rifrate.h"
#include "core/windows/videoqual.h"
#include "core/windows/videosize.h"
#include "platform/capture_device.h"
#include "platform/clock.h"
#include "stage/step_out.h"

using namespace Qt::StringLiterals;

namespace {

// The interval and rate boxes of rifrate and the stillness count of CURPOS are
// 16-bit members; the memory threshold is 32-bit.
constexpr std::int64_t kMin16 = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kMax16 = std::numeric_limits<std::int16_t>::max();

// Shown when either rifrate box holds a number outside kMin16..kMax16; both members keep their
// values then.
const char* const kRateOutOfRange =
    "画像更新間隔とカメラプレビューレートは -32768～32767 の範囲の数値で入力してください。";

const char* const kIntervalNotANumber =
    "画像更新間隔には数値を入力してください。画像更新間隔は %1 msec のままです。";
const char* const kIntervalBelowOne =
    "画像更新間隔は 1 msec 以上にしてください。画像更新間隔は %1 msec のままです。";

// The preview-rate label and box of rifrate and the camera's status labels
// belong to camera/clipboard mode only.
void showCameraControls(Tester& t, bool on) {
    // IMG_CUT_S_Click passes true on the switch to camera input and false on the switch to screen
    // input.
    Form& m = t.main();
    m[MainWindow::Label25].visible = on;
    m[MainWindow::Label26].visible = on;
    Form& r = t.ui[rifrate::window];
    r[rifrate::Label3].visible = on;
    r[rifrate::Text2].visible = on;
}

}  // namespace

// Any nonzero f_stop counts as off and is set to 0, and 0 becomes 1, so Label25 ends up with the
// text start-up writes for that f_stop.
void CCD_IN_Click(Tester& t) {
    if (t.st.f_stop != 0) {
        t.st.f_stop = 0;
        t.ui[MainWindow::Label25].text = u"CCD:ON"_s;
    } else {
        t.st.f_stop = 1;
        t.ui[MainWindow::Label25].text = u"CCD:OFF"_s;
    }
}

// The same toggle for C_stop, shown on Label26.
void CLIP_BORD_Click(Tester& t) {
    if (t.st.C_stop != 0) {
        t.st.C_stop = 0;
        t.ui[MainWindow::Label26].text = u"CB-IN:ON"_s;
    } else {
        t.st.C_stop = 1;
        t.ui[MainWindow::Label26].text = u"CB-IN:OFF"_s;
    }
}

// Only the enabled flag flips; Timer1's interval and rf_rate stay, so ticks resume at the same
// rate.
void RF_graph_Click(Tester& t) {
    Control& timer = t.ui[MainWindow::Timer1];
    timer.enabled = !timer.enabled;
}

void ShowGrabLimits(Tester& t) {
    Form& cp = t.ui[CURPOS::window];
    cp[CURPOS::Text1].text = QString::number(t.st.RMEM);
    cp[CURPOS::Text2].text = QString::number(t.st.cmax);
}

// A nonzero G_CUT_F means screen input. Each branch asks first, and a No changes nothing. Going to
// camera input lists the devices again, hides CURPOS and restores rf_rate as Timer1's interval;
// going to screen input fills CURPOS and shows it.
void IMG_CUT_S_Click(Tester& t) {
    Operator& op = t.ports.op;
    if (t.st.G_CUT_F != 0) {
        if (!op.ask(u" 画像を画面入力からカメラ入力に変更します。 "_s)) return;
        ListCaptureDevices(t);
        t.ui[MainWindow::Combo1].visible = true;
        t.st.G_CUT_F = 0;
        t.ui[CURPOS::window].shown = false;
        t.ui[MainWindow::Timer1].value = t.st.rf_rate;
        showCameraControls(t, true);
    } else {
        if (!op.ask(u" 画像をカメラ入力から画面入力に変更します。 "_s)) return;
        t.ui[MainWindow::Combo1].visible = false;
        t.st.G_CUT_F = 1;
        ShowGrabLimits(t);
        t.ui[CURPOS::window].shown = true;
        showCameraControls(t, false);
    }
}

// CURPOS appears only when G_CUT_F is exactly 1; with camera input the click does nothing.
void IMGSET_Click(Tester& t) {
    if (t.st.G_CUT_F == 1) t.ui[CURPOS::window].shown = true;
}

void MAN_Click(Tester& t) {
    // Timer1 is enabled even if RF_graph had paused it.
    t.ui[MainWindow::Timer1].enabled = true;
    t.st.JIDOUF = 0;
    StopStepOut(t);  // MAN ends whatever runs by itself, the step-out check too
}

// Switching on starts a fresh count: rcnt and Label33 go to 0 and Timer2 ticks every 10000 ms.
// Switching off leaves rcnt as it is.
void BTN88_Click(Tester& t) {
    Form& m = t.main();
    Control& timer = m[MainWindow::Timer2];
    if (timer.enabled) {
        m[MainWindow::Label33].text = u"off"_s;
        timer.enabled = false;
    } else {
        t.capture.rcnt = 0;
        m[MainWindow::Label33].text = u"0"_s;
        timer.value = 10000;
        timer.enabled = true;
    }
}

// Each tick shows what rcnt gathered since the previous tick, or since BTN88 started it, then
// restarts it. For example, 250 counts in one period show 250, and the next period starts from 0.
void Timer2_Timer(Tester& t) {
    t.ui[MainWindow::Label33].text = QString::number(t.capture.rcnt);
    t.capture.rcnt = 0;
}

// The boxes are refilled from the members on each opening, so text typed but not applied last time
// is replaced.
void OpenRefreshRateDialog(Tester& t) {
    Form& r = t.ui[rifrate::window];
    r[rifrate::Text1].text = QString::number(t.st.rf_rate);
    r[rifrate::Text2].text = QString::number(t.st.pv_rate);
    r.shown = true;
}

// The three refusals come in order, each with a warning and no change. With a rate of 100 and a
// preview of 30, all three pass: Timer1 stops, 1000 ms pass, rf_rate and Timer1's interval become
// 100, Timer1 restarts, and 30 goes to the camera.
void RefreshRateSet(Tester& t) {
    Form& r = t.ui[rifrate::window];
    // A number the members cannot hold is refused, before anything changes.
    // Text that holds no number at all, or an interval below 1 ms, would stop
    // the frame loop without a hint, and be saved: the interval in force stays.
    if (!leadingNumberIfAny(r[rifrate::Text1].text)) {
        t.ports.op.message(QString::fromUtf8(kIntervalNotANumber).arg(t.st.rf_rate),
                           Operator::Icon::Warning);
        return;
    }
    // typedInteger gives nothing for a number outside kMin16..kMax16. Such a rate skips the
    // below-1 test and gets the range message instead.
    const auto rate = typedInteger(r[rifrate::Text1].text, kMin16, kMax16);
    // An interval below 1 ms would stop the frame loop as well, and be saved,
    // so that every later start shows a still picture.
    if (rate && *rate < 1) {
        t.ports.op.message(QString::fromUtf8(kIntervalBelowOne).arg(t.st.rf_rate),
                           Operator::Icon::Warning);
        return;
    }
    const auto preview = typedInteger(r[rifrate::Text2].text, kMin16, kMax16);
    if (!rate || !preview) {
        t.ports.op.message(QString::fromUtf8(kRateOutOfRange), Operator::Icon::Warning);
        return;
    }
    Control& timer = t.ui[MainWindow::Timer1];
    // Timer1 stays off through the 1000 ms wait and is then enabled, whatever state it was in
    // before.
    timer.enabled = false;
    t.ports.clock.sleepMs(1000);
    t.st.rf_rate = static_cast<std::int16_t>(*rate);
    timer.value = t.st.rf_rate;
    timer.enabled = true;
    t.st.pv_rate = static_cast<std::int16_t>(*preview);
    // Without a camera, pv_rate is only stored.
    if (t.ports.camera) t.ports.camera->setPreviewRate(t.st.pv_rate);
}

// A nonzero pnt switches to mouse grabbing and clears CCount and Label5. A zero pnt switches to
// the scroll bars, which are first moved to fix_x and fix_y.
void GrabModeSwitch(Tester& t) {
    Form& cp = t.ui[CURPOS::window];
    if (t.capture.pnt != 0) {
        t.capture.pnt = 0;
        t.capture.CCount = 0;
        cp[CURPOS::Label7].text = u"マウス"_s;
        cp[CURPOS::Label5].text.clear();
    } else {
        t.capture.pnt = 1;
        setScrollValue(t, CURPOS::xp, t.capture.fix_x);
        setScrollValue(t, CURPOS::yp, t.capture.fix_y);
        cp[CURPOS::Label7].text = u"スクロールバー"_s;
    }
}

// A cpfix of 1 is released without touching Label5. Any other value becomes 1, and Label5 reports
// the fixed position with no resource check.
void GrabPositionFix(Tester& t) {
    if (t.capture.cpfix == 1) {
        t.capture.cpfix = 0;
    } else {
        t.capture.cpfix = 1;
        t.ui[CURPOS::Label5].text = u"位置固定完。リソースチェックなし。"_s;
    }
}

void DefineCaptureForms(Tester& t) {
    // Both timers are off until start-up's last step and the meter's button.
    t.ui[MainWindow::Timer1].enabled = false;
    t.ui[MainWindow::Timer2].enabled = false;

    Form& cp = t.ui[CURPOS::window];
    cp.caption = u"画像取込位置"_s;
    cp[CURPOS::Label1].text = u"最低ﾒﾓﾘ(KB)"_s;
    cp[CURPOS::Label2].text = u"反応回数"_s;
    cp[CURPOS::Command1].text = u"切替"_s;
    cp[CURPOS::Command2].text = u"位置固定"_s;
    // The bars span 0..1023 and 0..767; their Change handlers copy each value into cpx and cpy.
    setScrollRange(t, CURPOS::xp, 0, 1023);
    setScrollRange(t, CURPOS::yp, 0, 767);

    Form& r = t.ui[rifrate::window];
    r.caption = u"表示更新間隔"_s;
    r[rifrate::Label1].text = u"画像更新間隔（msec)"_s;
    r[rifrate::Label3].text = u"カメラプレビューレート（f/sec）"_s;
    r[rifrate::Label2].text =
        u"【注】　例えば100(msec)"
        "で１秒間で１０回になりますが、カメラ入力の場合やマシンのスピードで、頭打ちになります。　"_s;
    r[rifrate::Command1].text = u"設定"_s;
    r[rifrate::Command2].text = u"閉じる"_s;

    Form& s = t.ui[VIDEOSIZE::window];
    s.caption = u"CCD画像サイズ"_s;
    s[VIDEOSIZE::Command1].text = u"設定"_s;
    s[VIDEOSIZE::Command2].text = u"閉じる"_s;

    Form& q = t.ui[VIDEOQUAL::window];
    q.caption = u"CCD画質調整"_s;
    q[VIDEOQUAL::Command1].text = u"閉じる"_s;
}

void registerCaptureEvents(Tester& t) {
    // The forms are defined first, so both timers are off and the captions are set before any
    // handler can run.
    DefineCaptureForms(t);
    auto& ev = t.events;
    ev.on(MainWindow::Timer1, Event::Timer, [&t] { FrameTick(t); });
    ev.on(MainWindow::Timer2, Event::Timer, [&t] { Timer2_Timer(t); });
    ev.on(MainWindow::Combo1, Event::Click, [&t] { SelectCaptureDevice(t); });
    ev.on(MainWindow::CCD_IN, Event::Click, [&t] { CCD_IN_Click(t); });
    ev.on(MainWindow::CLIP_BORD, Event::Click, [&t] { CLIP_BORD_Click(t); });
    ev.on(MainWindow::RF_graph, Event::Click, [&t] { RF_graph_Click(t); });
    ev.on(MainWindow::rifratef, Event::Click, [&t] { OpenRefreshRateDialog(t); });
    ev.on(MainWindow::IMG_CUT_S, Event::Click, [&t] { IMG_CUT_S_Click(t); });
    ev.on(MainWindow::IMGSET, Event::Click, [&t] { IMGSET_Click(t); });
    ev.on(MainWindow::CAPSIZE, Event::Click, [&t] { OpenImageSizeDialog(t); });
    ev.on(MainWindow::IMAGE__AJST, Event::Click, [&t] { OpenImageQualityDialog(t); });
    ev.on(MainWindow::CCD_AJ, Event::Click, [&t] { OpenImageQualityDialog(t); });
    ev.on(MainWindow::MAN, Event::Click, [&t] { MAN_Click(t); });
    ev.on(MainWindow::BTN88, Event::Click, [&t] { BTN88_Click(t); });

    ev.on(rifrate::Command1, Event::Click, [&t] { RefreshRateSet(t); });
    ev.on(rifrate::Command2, Event::Click, [&t] { t.ui[rifrate::window].shown = false; });

    // The 16-bit casts keep the bar values, which lie within the ranges set in DefineCaptureForms.
    ev.on(CURPOS::xp, Event::Change,
          [&t] { t.capture.cpx = static_cast<std::int16_t>(t.ui[CURPOS::xp].value); });
    ev.on(CURPOS::yp, Event::Change,
          [&t] { t.capture.cpy = static_cast<std::int16_t>(t.ui[CURPOS::yp].value); });
    ev.on(CURPOS::Command1, Event::Click, [&t] { GrabModeSwitch(t); });
    ev.on(CURPOS::Command2, Event::Click, [&t] { GrabPositionFix(t); });

    ev.on(VIDEOSIZE::Command1, Event::Click, [&t] { ApplyImageSize(t); });
    ev.on(VIDEOSIZE::Command2, Event::Click, [&t] { t.ui[VIDEOSIZE::window].shown = false; });
    ev.on(VIDEOQUAL::Command1, Event::Click, [&t] { t.ui[VIDEOQUAL::window].shown = false; });
    // k runs from 1, so the row table is read at k - 1 while the handler receives the 1-based k.
    for (int k = 1; k <= kQualityRows; ++k) {
        ev.on(VIDEOQUAL::kRows[k - 1].bar, Event::Change, [&t, k] { ChangeQualitySetting(t, k); });
    }
}
