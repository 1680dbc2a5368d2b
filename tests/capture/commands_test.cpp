/*
 * Unit tests that drive the main window's commands through the event registry and check the state
 * and control texts they leave behind. A fixture builds a Tester over CaptureFakePorts, registers
 * every event handler, and clicks a control by firing its Click event. The tests cover the input
 * switches, Timer1 and Timer2 with the frame-rate meter, and switching between camera and
 * screen-grab input with confirmations answered by the fake operator. They also cover the
 * refresh-rate dialog's parsing and refusals, the startup steps, and the text-to-number helpers
 * leadingNumber and typedInteger.
 */
#include <gtest/gtest.h>

#include "app/registry.h"
#include "capture/capture_startup.h"
#include "core/typed_text.h"
#include "core/windows/curpos.h"
#include "core/windows/main_window.h"
#include "core/windows/rifrate.h"
#include "support/capture_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Member order matters: p is built before t, which takes its ports, and m binds to t's main form,
// so the members rely on declaration order.
struct CommandFixture : ::testing::Test {
    CaptureFakePorts p;
    Tester t{p.ports()};
    Form& m = t.main();
    // Every handler is registered up front so that a fired event reaches the real command code.
    CommandFixture() { registerAllEvents(t); }
    // A failed ASSERT_TRUE in this void helper returns only from click, so the test body goes on,
    // but the failure is recorded with the control's name.
    void click(ControlId control) {
        ASSERT_TRUE(t.events.fire(control, Event::Click)) << control.name();
    }
};

}  // namespace

TEST_F(CommandFixture, InputSwitches_ToggleTheirFlagAndStatusText) {
    // Each case names a command, a pointer to the TesterState member it flips, the label that
    // reports it, and the two texts of that label.
    struct Case {
        ControlId command;
        // A pointer to member lets one loop body read and write either f_stop or C_stop through
        // t.st.*c.flag.
        std::int16_t TesterState::*flag;
        ControlId label;
        const char* on;
        const char* off;
    };
    for (Case c :
         {Case{MainWindow::CCD_IN, &TesterState::f_stop, MainWindow::Label25, "CCD:ON", "CCD:OFF"},
          Case{MainWindow::CLIP_BORD, &TesterState::C_stop, MainWindow::Label26, "CB-IN:ON",
               "CB-IN:OFF"}}) {
        t.st.*c.flag = 5;  // any value but 0 counts as off
        // Because the flag starts at 5, the first click must write 0 rather than invert the value,
        // and the second writes 1: 5 -> 0 -> 1.
        click(c.command);
        EXPECT_EQ(t.st.*c.flag, 0);
        EXPECT_EQ(m[c.label].text, QString::fromUtf8(c.on));
        click(c.command);
        EXPECT_EQ(t.st.*c.flag, 1);
        EXPECT_EQ(m[c.label].text, QString::fromUtf8(c.off));
    }
}

// RF_graph toggles Timer1 on each click. MAN enables it and clears JIDOUF, and two more RF_graph
// clicks bring Timer1 back to enabled.
TEST_F(CommandFixture, RfGraphTogglesTimer1_ManStartsItAndEndsTheAutomaticRun) {
    m[MainWindow::Timer1].enabled = true;
    click(MainWindow::RF_graph);
    EXPECT_FALSE(m[MainWindow::Timer1].enabled);
    // JIDOUF = 1 is the automatic run that the test name says MAN must end.
    t.st.JIDOUF = 1;
    click(MainWindow::MAN);
    EXPECT_TRUE(m[MainWindow::Timer1].enabled);
    EXPECT_EQ(t.st.JIDOUF, 0);
    click(MainWindow::RF_graph);
    click(MainWindow::RF_graph);
    EXPECT_TRUE(m[MainWindow::Timer1].enabled);
}

TEST_F(CommandFixture, FrameRateMeter_ShowsTheTicksOfEachTenSeconds) {
    // rcnt is preset to 99 to show that starting the meter resets the tick count.
    t.capture.rcnt = 99;
    click(MainWindow::BTN88);
    EXPECT_TRUE(m[MainWindow::Timer2].enabled);
    // 10000 ms is the ten-second window of the test name.
    EXPECT_EQ(m[MainWindow::Timer2].value, 10000);
    EXPECT_EQ(m[MainWindow::Label33].text, u"0"_s);
    EXPECT_EQ(t.capture.rcnt, 0);
    // With C_stop = 1 a Timer1 tick needs no camera frame, yet still adds one to rcnt.
    t.st.C_stop = 1;
    // Seven ticks give rcnt 7. The Timer2 tick then shows 7 and resets rcnt to 0.
    for (int i = 0; i < 7; ++i) t.events.fire(MainWindow::Timer1, Event::Timer);
    t.events.fire(MainWindow::Timer2, Event::Timer);
    EXPECT_EQ(m[MainWindow::Label33].text, u"7"_s);
    EXPECT_EQ(t.capture.rcnt, 0);
    // A second click stops Timer2 and the label reads off.
    click(MainWindow::BTN88);
    EXPECT_FALSE(m[MainWindow::Timer2].enabled);
    EXPECT_EQ(m[MainWindow::Label33].text, u"off"_s);
}

TEST_F(CommandFixture, ToScreenGrab_OnYes_ShowsCurposWithTheLimits_HidesTheCameraControls) {
    t.st.G_CUT_F = 0;
    t.st.cmax = 8;
    t.st.RMEM = 4096;
    t.capture.pnt = 1;
    t.capture.fix_f = 1;
    // The fake holds a single answer, No, so the first click changes nothing. The second click
    // then proceeds as Yes.
    p.op.answers = {false};
    click(MainWindow::IMG_CUT_S);
    // The question is compared word for word, including its leading and trailing spaces.
    EXPECT_EQ(p.op.texts(), QStringList{u" 画像をカメラ入力から画面入力に変更します。 "_s});
    EXPECT_EQ(t.st.G_CUT_F, 0);
    EXPECT_FALSE(t.ui[CURPOS::window].shown);

    click(MainWindow::IMG_CUT_S);  // Yes
    EXPECT_EQ(t.st.G_CUT_F, 1);
    EXPECT_TRUE(t.ui[CURPOS::window].shown);
    // On opening, CURPOS's two boxes are filled from RMEM and cmax, 4096 and 8.
    EXPECT_EQ(t.ui[CURPOS::Text1].text, u"4096"_s);
    EXPECT_EQ(t.ui[CURPOS::Text2].text, u"8"_s);
    // Screen-grab mode hides the camera controls: the device combo, both switch labels, and
    // rifrate's Label3 and Text2.
    for (ControlId n : {MainWindow::Combo1, MainWindow::Label25, MainWindow::Label26})
        EXPECT_FALSE(m[n].visible) << n.name();
    EXPECT_FALSE(t.ui[rifrate::Label3].visible);
    EXPECT_FALSE(t.ui[rifrate::Text2].visible);
    EXPECT_EQ(t.capture.pnt, 1);  // the grab mode is kept
    EXPECT_EQ(t.capture.fix_f, 1);
}

TEST_F(CommandFixture, ToCamera_OnYes_ListsDevicesClosesCurposAndRestoresTheInterval) {
    t.st.G_CUT_F = 1;
    t.st.rf_rate = 80;
    m[MainWindow::Timer1].value = 3000;
    t.ui[CURPOS::window].shown = true;
    // Answers are used in order: No for the first click, Yes for the second.
    p.op.answers = {false, true};
    click(MainWindow::IMG_CUT_S);
    EXPECT_EQ(t.st.G_CUT_F, 1);
    // A refused switch leaves the Timer1 interval at 3000, not at rf_rate.
    EXPECT_EQ(m[MainWindow::Timer1].value, 3000);
    click(MainWindow::IMG_CUT_S);
    // value(1) picks the second message, the one asked by the accepted click.
    EXPECT_EQ(p.op.texts().value(1), u" 画像を画面入力からカメラ入力に変更します。 "_s);
    EXPECT_EQ(t.st.G_CUT_F, 0);
    EXPECT_FALSE(t.ui[CURPOS::window].shown);
    // Back in camera mode the interval is set from rf_rate, 80.
    EXPECT_EQ(m[MainWindow::Timer1].value, 80);
    // The fake camera lists no names, so Combo1 holds the single placeholder item.
    EXPECT_EQ(m[MainWindow::Combo1].items, QStringList{u"No Devices"_s});
    for (ControlId n : {MainWindow::Combo1, MainWindow::Label25, MainWindow::Label26})
        EXPECT_TRUE(m[n].visible) << n.name();
    EXPECT_TRUE(t.ui[rifrate::Text2].visible);
}

// IMGSET opens CURPOS only while G_CUT_F is 1.
TEST_F(CommandFixture, Imgset_OpensCurposOnlyInScreenGrabMode) {
    click(MainWindow::IMGSET);
    EXPECT_FALSE(t.ui[CURPOS::window].shown);
    t.st.G_CUT_F = 1;
    click(MainWindow::IMGSET);
    EXPECT_TRUE(t.ui[CURPOS::window].shown);
}

TEST_F(CommandFixture, RefreshRateDialog_PausesOneSecond_ThenTakesTheRoundedNumbers) {
    t.st.rf_rate = 50;
    t.st.pv_rate = 5;
    // Opening the dialog copies rf_rate and pv_rate into the two boxes.
    click(MainWindow::rifratef);
    Form& r = t.ui[rifrate::window];
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r[rifrate::Text1].text, u"50"_s);
    EXPECT_EQ(r[rifrate::Text2].text, u"5"_s);
    EXPECT_EQ(r.caption, u"表示更新間隔"_s);

    // Each box takes the leading number of its text: 100.5ms gives 100.5, and abc gives 0.
    r[rifrate::Text1].text = u"100.5ms"_s;
    r[rifrate::Text2].text = u"abc"_s;
    click(rifrate::Command1);
    // Applying sleeps once on the fake clock, for 1000 ms.
    EXPECT_EQ(p.clock.sleeps, std::vector<int>{1000});
    EXPECT_EQ(t.st.rf_rate, 100);  // the half goes to the even neighbour
    EXPECT_EQ(m[MainWindow::Timer1].value, 100);
    EXPECT_TRUE(m[MainWindow::Timer1].enabled);
    // The frame-rate box's unreadable text gives 0, which is accepted for pv_rate and passed to
    // the camera as fps.
    EXPECT_EQ(t.st.pv_rate, 0);
    EXPECT_EQ(p.camera.fps, 0);

    // Command2 closes the dialog.
    click(rifrate::Command2);
    EXPECT_FALSE(r.shown);
}

// An interval below 1 ms would stop the frame loop and be saved: refused as
// text that is no number is, the previous interval stays.
TEST_F(CommandFixture, RefreshRateDialog_IntervalBelowOne_RefusedPreviousStays) {
    // Each text reads below 1: -5, 0, 0.4 (which would round to 0), and -32768, the lowest 16-bit
    // value.
    for (const char* text : {"-5", "0", "0.4", "-32768"}) {
        t.st.rf_rate = 50;
        m[MainWindow::Timer1].value = 50;
        m[MainWindow::Timer1].enabled = true;
        // Messages and sleeps are cleared per case, so every check sees only this click.
        p.op.clear();
        p.clock.sleeps.clear();
        Form& r = t.ui[rifrate::window];
        r[rifrate::Text1].text = QString::fromUtf8(text);
        r[rifrate::Text2].text = u"5"_s;
        click(rifrate::Command1);
        // The refusal is one message naming the 1 msec limit and the kept 50 msec.
        ASSERT_EQ(p.op.texts(), QStringList{u"画像更新間隔は 1 msec 以上にしてください。"
                                            "画像更新間隔は 50 msec のままです。"_s})
            << text;
        EXPECT_EQ(p.op.shown[0].icon, Operator::Icon::Warning) << text;
        EXPECT_EQ(t.st.rf_rate, 50) << text;
        EXPECT_EQ(m[MainWindow::Timer1].value, 50) << text;
        EXPECT_TRUE(m[MainWindow::Timer1].enabled) << text;
        // No recorded sleep shows the refusal happens without the one-second pause.
        EXPECT_TRUE(p.clock.sleeps.empty()) << text;
    }
}

// 40000 is above 32767, the 16-bit maximum of the test name. It is refused with one warning
// instead of being wrapped.
TEST_F(CommandFixture, RefreshRateDialog_NumberBeyond16Bits_IsRefusedAndChangesNothing) {
    t.st.rf_rate = 50;
    m[MainWindow::Timer1].value = 50;
    m[MainWindow::Timer1].enabled = true;
    Form& r = t.ui[rifrate::window];
    r[rifrate::Text1].text = u"40000"_s;
    r[rifrate::Text2].text = u"5"_s;
    click(rifrate::Command1);
    ASSERT_EQ(p.op.shown.size(), 1u);
    EXPECT_EQ(p.op.shown[0].icon, Operator::Icon::Warning);
    EXPECT_EQ(t.st.rf_rate, 50);
    EXPECT_EQ(m[MainWindow::Timer1].value, 50);
    EXPECT_TRUE(p.clock.sleeps.empty());
}

// An interval that is no number at all would freeze the live image and be
// saved: it is refused with a message and the previous interval stays.
TEST_F(CommandFixture, RefreshRateDialog_IntervalNotANumber_RefusedPreviousStays) {
    // None of these texts has a leading number: letters, nan, empty, spaces only, non-ASCII
    // letters, full-width digits, a lone sign, and an exponent with no digits.
    for (const char* text : {"abc", "nan", "", "   ", "間隔", "５０", "-", ".e5"}) {
        t.st.rf_rate = 50;
        m[MainWindow::Timer1].value = 50;
        m[MainWindow::Timer1].enabled = true;
        p.op.clear();
        p.clock.sleeps.clear();
        Form& r = t.ui[rifrate::window];
        r[rifrate::Text1].text = QString::fromUtf8(text);
        r[rifrate::Text2].text = u"5"_s;
        click(rifrate::Command1);
        ASSERT_EQ(p.op.shown.size(), 1u) << text;
        EXPECT_EQ(p.op.shown[0].icon, Operator::Icon::Warning) << text;
        // The warning mentions the kept interval, 50.
        EXPECT_TRUE(p.op.shown[0].text.contains(u"50"_s)) << text;
        EXPECT_EQ(t.st.rf_rate, 50) << text;
        EXPECT_EQ(m[MainWindow::Timer1].value, 50) << text;
        EXPECT_TRUE(m[MainWindow::Timer1].enabled) << text;
        EXPECT_TRUE(p.clock.sleeps.empty()) << text;
    }
}

TEST_F(CommandFixture, Startup_ScreenGrabMode_HidesCameraControlsShowsCurposAndStartsTheTimer) {
    t.st.G_CUT_F = 1;
    t.st.rf_rate = 70;
    t.capture.pnt = 1;
    t.capture.fix_f = 1;
    t.capture.cpfix = 1;
    // The four startup steps run in order: image source, frame state, grab window, frame timer.
    StartupImageSource(t);
    StartupFrameState(t);
    StartupGrabWindow(t);
    StartupFrameTimer(t);
    for (ControlId n : {MainWindow::Combo1, MainWindow::Label25, MainWindow::Label26})
        EXPECT_FALSE(m[n].visible) << n.name();
    EXPECT_FALSE(t.ui[rifrate::Label3].visible);
    // Startup clears cpfix, pnt and fix_f, which were all preset to 1.
    EXPECT_EQ(t.capture.cpfix, 0);
    EXPECT_EQ(t.capture.pnt, 0);
    EXPECT_EQ(t.capture.fix_f, 0);
    EXPECT_TRUE(t.ui[CURPOS::window].shown);
    EXPECT_EQ(t.ui[CURPOS::Label7].text, u"マウス"_s);
    EXPECT_TRUE(m[MainWindow::Timer1].enabled);
    // Timer1 runs at rf_rate, 70, and the rate meter starts off.
    EXPECT_EQ(m[MainWindow::Timer1].value, 70);
    EXPECT_EQ(m[MainWindow::Label33].text, u"off"_s);
}

// In camera mode Combo1 receives the fake camera's names and CURPOS stays closed.
TEST_F(CommandFixture, Startup_CameraMode_ListsTheDevicesAndLeavesCurposClosed) {
    t.st.G_CUT_F = 0;
    p.camera.names = {u"Cam"_s};
    StartupImageSource(t);
    StartupGrabWindow(t);
    EXPECT_EQ(m[MainWindow::Combo1].items, p.camera.names);
    EXPECT_TRUE(m[MainWindow::Combo1].visible);
    EXPECT_FALSE(t.ui[CURPOS::window].shown);
}

TEST(TypedNumberTest, LeadingNumberOfTheText) {
    // leadingNumber reads a numeric prefix. Spaces inside are skipped (" 1 5" is 15), an exponent
    // without digits is dropped ("3e" is 3), a second point ends the number, and no number gives
    // 0.
    const std::pair<const char*, double> cases[] = {
        {"12abc", 12}, {"abc", 0}, {"", 0},   {" 1 5", 15},   {"-2.5e1", -25},
        {".5", 0.5},   {"+7.", 7}, {"3e", 3}, {"1.5.2", 1.5}, {"-", 0},
    };
    for (auto [text, want] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(text)), want) << text;
    // typedInteger rounds halves to even (2.5 -> 2, 3.5 -> 4). It gives nullopt when the rounded
    // value leaves the bounds (10.6 -> 11 > 10) or the text is beyond a double's range.
    EXPECT_EQ(typedInteger(u"2.5"_s, -10, 10), 2);
    EXPECT_EQ(typedInteger(u"3.5"_s, -10, 10), 4);
    EXPECT_EQ(typedInteger(u"10.4"_s, -10, 10), 10);
    EXPECT_EQ(typedInteger(u"10.6"_s, -10, 10), std::nullopt);
    EXPECT_EQ(typedInteger(u"1e999"_s, -10, 10), std::nullopt);
}
