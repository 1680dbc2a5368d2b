/*
 * Tests the stage's jog controls: KEY_STEP turning an axis's last amount into the next arrow step
 * under Alt and Ctrl, KeyDown moving an axis by that step, the jog buttons with and without the
 * take-up, and the XYMOVE window that mirrors main-window controls. The fixture tests share a
 * StageTest tester t whose st and stage fields hold the millimetre and pulse positions, a log of
 * the commands sent, and click() to fire a control.
 */
#include "stage/jog.h"

#include <QStringList>
#include <cstdlib>

#include "core/controls.h"
#include "core/windows/main_window.h"
#include "core/windows/xymove.h"
#include "stage/drive_geometry.h"
#include "stage_fixture.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Amounts are in thousandths of a millimetre (100 moves 0.1 mm in the arrow test). Alt divides by
// ten, stopping at 1 on X and 10 on Y; Ctrl multiplies by ten, stopping at 1000 on X, and from 0
// gives the axis's finest step, negative. Shift, Ctrl+Alt and no modifier keep a step such as 100
// or 50, while a value like -1600 or 2000 becomes 0.
TEST(KeyStep, RaisesAndLowersTheAmountByAxisAndModifier) {
    struct Case {
        std::int32_t m;
        char axis;
        int shift;
        std::int32_t want;
    } cases[] = {
        {1000, 'X', kAlt, 100},    {100, 'X', kAlt, 10},    {10, 'X', kAlt, 1},
        {1, 'X', kAlt, 1},         {10, 'Y', kAlt, 10},     {-1000, 'Y', kAlt, -100},
        {0, 'X', kCtrl, -1},       {0, 'Y', kCtrl, -10},    {1, 'X', kCtrl, 10},
        {1, 'Y', kCtrl, 1},        {100, 'Y', kCtrl, 1000}, {1000, 'X', kCtrl, 1000},
        {-100, 'X', kCtrl, -1000}, {100, 'X', kShift, 100}, {100, 'X', kCtrl + kAlt, 100},
        {-1600, 'X', 0, 0},        {2000, 'Y', kAlt, 0},    {50, 'X', 0, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KEY_STEP(c.m, c.axis, c.shift), c.want)
            << c.m << " " << c.axis << " shift " << c.shift;
}

using Keys = StageTest;

// Each key press after the button moves its axis by the expected step (mm).
TEST_F(Keys, ArrowSteps_FollowTheLastAmountOfTheAxis) {
    struct Press {
        int key, shift;
        double step;
    };
    // The key gives the direction and the axis amount the size: after XM1P (-1 mm) Alt brings Left
    // down to -0.001, and Right then moves +0.001.
    struct Case {
        ControlId button;
        std::vector<Press> presses;
    } cases[] = {
        {MainWindow::XP10, {{kKeyRight, 0, 0.1}, {kKeyRight, kCtrl, 1.0}, {kKeyRight, kCtrl, 1.0}}},
        {MainWindow::XM1P,
         {{kKeyLeft, 0, -1.0},
          {kKeyLeft, kAlt, -0.1},
          {kKeyLeft, kAlt, -0.01},
          {kKeyLeft, kAlt, -0.001},
          {kKeyLeft, kAlt, -0.001},
          {kKeyRight, 0, 0.001}}},
        {MainWindow::YP001,
         {{kKeyDown, kAlt, 0.001}, {kKeyDown, kCtrl, 0.001}, {kKeyUp, 0, -0.001}}},
        {MainWindow::G_RES,
         {{kKeyRight, 0, 0.001}, {kKeyRight, kCtrl, 0.01}, {kKeyDown, kCtrl, 0.01}}},
    };
    for (const Case& c : cases) {
        click(c.button);
        for (const Press& pr : c.presses) {
            // Left and Right move X, Up and Down move Y; Down is the plus direction of the Y
            // read-out (Up after YP001 moves -0.001).
            const bool x = pr.key == kKeyLeft || pr.key == kKeyRight;
            const double before = x ? t.st.POS_X_MM : t.st.POS_Y_MM;
            log.clear();
            // KeyDown returns true when it handled the key; with the take-up off each press sends
            // exactly one command.
            EXPECT_TRUE(KeyDown(t, pr.key, pr.shift));
            const double after = x ? t.st.POS_X_MM : t.st.POS_Y_MM;
            EXPECT_NEAR(after - before, pr.step, 1e-9) << c.button.name() << " key " << pr.key;
            EXPECT_EQ(log.size(), 1u) << "one command while the take-up is off";
        }
    }
}

// With no step yet (after start-up, or after an origin return whose amount
// is a pulse count) an arrow takes the first Ctrl step of its axis: the first
// press after start moves.
TEST_F(Keys, NoStepYet_ArrowMovesByTheFirstCtrlStep_OtherKeysDoNothing) {
    // At start-up the Y amount is 0, so Up takes Y's first Ctrl step, -10: 0.010 mm is 16 pulses,
    // sent as "F" because the Y motor runs against the millimetres.
    EXPECT_TRUE(KeyDown(t, kKeyUp, 0));
    EXPECT_EQ(log.commands(), QStringList{u"C16FY"_s});
    EXPECT_NEAR(t.st.POS_Y_MM, -0.010, 1e-12);
    EXPECT_EQ(t.ui[MainWindow::Label17].text, u"-0.010mm"_s);
    // Key code 65 is not an arrow: KeyDown returns false and nothing more is sent.
    EXPECT_FALSE(KeyDown(t, 65, 0));
    EXPECT_EQ(log.size(), 1u);

    click(MainWindow::XP1P);
    // The origin return leaves MOVE_X holding its pulse count, -1600 for the 1 mm, which is not a
    // step amount, so the next Left falls back to the first Ctrl step.
    click(MainWindow::Zero_Rtn_X);
    EXPECT_EQ(t.st.MOVE_X, -1600);
    KeyDown(t, kKeyLeft, 0);
    EXPECT_NEAR(t.st.POS_X_MM, -0.001, 1e-12);
    // Right undoes the 0.001 mm, which brings the pulse position back to exactly 0.
    KeyDown(t, kKeyRight, 0);
    EXPECT_EQ(t.stage.POS_X_PLS, 0);
}

// With the take-up on an arrow sends what the jog button of its step sends:
// the take-up follows Left and Down, and every Down after an Up leaves the
// knife where the read-out says, approached from the "F" side. The key's step
// stays the axis's amount (a take-up step does not become the next step).
TEST_F(Keys, WithTakeUp_ArrowsTakeUpAsTheJogButtonsDo) {
    // BACKF_SB switches the take-up on; BACKX_SB and BACKY_SB are its amounts, 30 thousandths on
    // both axes here.
    t.st.BACKF_SB = 1;
    t.st.BACKX_SB = 30;
    t.st.BACKY_SB = 30;
    struct Press {
        int key;
        ControlId twin;  // the button of the same step
    } presses[] = {{kKeyUp, MainWindow::YM01},   {kKeyDown, MainWindow::YP01},
                   {kKeyDown, MainWindow::YP01}, {kKeyUp, MainWindow::YM01},
                   {kKeyLeft, MainWindow::XM01}, {kKeyRight, MainWindow::XP01},
                   {kKeyLeft, MainWindow::XM01}};
    // These clicks give both axes a last amount of 0.01 mm before the first press.
    click(MainWindow::YM01);
    click(MainWindow::XP01);
    for (const Press& pr : presses) {
        log.clear();
        const std::int32_t x = t.stage.POS_X_PLS, y = t.stage.POS_Y_PLS;
        // The twin button runs first from the current place; its commands and end position are
        // what the key must reproduce.
        click(pr.twin);
        const QStringList byButton = log.commands();
        const std::int32_t bx = t.stage.POS_X_PLS, by = t.stage.POS_Y_PLS;
        // Back to where the button started, then the key from there.
        t.stage.POS_X_PLS = x;
        t.stage.POS_Y_PLS = y;
        // Millimetres are recomputed from the restored pulses so both position models agree before
        // the key runs.
        t.st.POS_X_MM = x * pulseSizeX(t);
        t.st.POS_Y_MM = y * pulseSizeY(t);
        // The button can leave the take-up amount as the axis's amount (see the next test), so the
        // amount is set back to 10 with the key's sign, making the key's step 0.01 mm like its
        // twin's.
        t.st.MOVE_X = t.st.MOVE_Y = pr.key == kKeyLeft || pr.key == kKeyUp ? -10 : 10;
        log.clear();
        KeyDown(t, pr.key, 0);
        EXPECT_EQ(log.size(), byButton.size()) << pr.twin.name();
        EXPECT_EQ(t.stage.POS_X_PLS, bx) << pr.twin.name();
        EXPECT_EQ(t.stage.POS_Y_PLS, by) << pr.twin.name();
        // After the key the axis amount is still 10 in size: the key's own take-up did not
        // overwrite it.
        EXPECT_EQ(std::abs(pr.key == kKeyLeft || pr.key == kKeyRight ? t.st.MOVE_X : t.st.MOVE_Y),
                  10)
            << pr.twin.name();
    }
}

// XM01 leaves the take-up amount 50 as X's amount, so Right moves +0.050 from -0.010; YP01
// likewise leaves 20 on Y and Down adds 0.020.
TEST_F(Keys, WithTakeUp_ArrowRepeatsTheLastTakeUpStep) {
    t.st.BACKF_SB = 1;
    t.st.BACKX_SB = 50;
    t.st.BACKY_SB = 20;
    click(MainWindow::XM01);
    KeyDown(t, kKeyRight, 0);
    EXPECT_NEAR(t.st.POS_X_MM, -0.010 + 0.050, 1e-9);
    click(MainWindow::YP01);
    KeyDown(t, kKeyDown, 0);
    EXPECT_NEAR(t.st.POS_Y_MM, 0.010 + 0.020, 1e-9);
}

// Only minus moves on X and plus moves on Y take up, giving three commands (the move, the take-up
// step, the return); every other button sends one.
TEST_F(Keys, JogButtons_MoveTheirAxisAndTakeUpAfterXMinusAndYPlus) {
    t.st.BACKF_SB = 1;
    t.st.BACKX_SB = 50;
    t.st.BACKY_SB = 50;
    struct Case {
        ControlId button;
        bool x;
        double mm;
        std::size_t commands;
    } cases[] = {
        {MainWindow::XP1P, true, 1.0, 1},      {MainWindow::XP10, true, 0.1, 1},
        {MainWindow::XP01, true, 0.01, 1},     {MainWindow::XP001, true, 0.001, 1},
        {MainWindow::XM001, true, -0.001, 3},  {MainWindow::XM01, true, -0.01, 3},
        {MainWindow::XM10, true, -0.1, 3},     {MainWindow::XM1P, true, -1.0, 3},
        {MainWindow::YP1P, false, 1.0, 3},     {MainWindow::YP10, false, 0.1, 3},
        {MainWindow::YP01, false, 0.01, 3},    {MainWindow::YP001, false, 0.001, 3},
        {MainWindow::YM001, false, -0.001, 1}, {MainWindow::YM01, false, -0.01, 1},
        {MainWindow::YM10, false, -0.1, 1},    {MainWindow::YM1P, false, -1.0, 1},
    };
    for (const Case& c : cases) {
        const double before = c.x ? t.st.POS_X_MM : t.st.POS_Y_MM;
        log.clear();
        click(c.button);
        const double after = c.x ? t.st.POS_X_MM : t.st.POS_Y_MM;
        EXPECT_NEAR(after - before, c.mm, 1e-9) << c.button.name();
        EXPECT_EQ(log.size(), c.commands) << c.button.name();
    }
}

// With -50 the take-up's 80 pulses (0.05 mm) go to the plus side first, from -16 to 64, then back
// to -16, the reverse of a positive amount.
TEST_F(Keys, NegativeTakeUpAmount_ReversesTheTwoSteps) {
    t.st.BACKF_SB = 1;
    t.st.BACKX_SB = -50;
    click(MainWindow::XM01);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.at[1].x, -16 + 80);
    EXPECT_EQ(log.at[2].x, -16);
}

using XyWindow = StageTest;

// Command15 hides the window but keeps disp_xy at 1, so the next XYMENU treats it as open and
// clears disp_xy without showing it; only the one after shows the window again.
TEST_F(XyWindow, MenuToggle_CloseButtonKeepsDispXy) {
    click(MainWindow::XYMENU);
    EXPECT_EQ(t.st.disp_xy, 1);
    EXPECT_TRUE(t.ui[XYMOVE::window].shown);
    EXPECT_EQ(t.ui[XYMOVE::window].caption, u"XＹ"_s);
    click(XYMOVE::Command15);
    EXPECT_FALSE(t.ui[XYMOVE::window].shown);
    EXPECT_EQ(t.st.disp_xy, 1);
    click(MainWindow::XYMENU);
    EXPECT_EQ(t.st.disp_xy, 0);
    EXPECT_FALSE(t.ui[XYMOVE::window].shown);
    click(MainWindow::XYMENU);
    EXPECT_TRUE(t.ui[XYMOVE::window].shown);
}

TEST_F(XyWindow, ButtonsRunTheMainWindowControls) {
    int zoneOut = 0;
    // Counts clicks of the main window's zone_out, to prove the twin button fires it.
    t.events.on(MainWindow::zone_out, Event::Click, [&] { ++zoneOut; });
    XYMOVE_Show(t);
    EXPECT_TRUE(t.ui[XYMOVE::Command16].enabled);
    // A twin is enabled exactly when its main-window control has an action.
    EXPECT_EQ(t.ui[XYMOVE::Command17].enabled, t.events.has(MainWindow::zone_in, Event::Click));
    click(XYMOVE::Command16);
    EXPECT_EQ(zoneOut, 1);
    // From the origin Command4 moves X +0.001 mm and Command14 moves Y -1 mm.
    click(XYMOVE::Command4);
    click(XYMOVE::Command14);
    EXPECT_NEAR(t.st.POS_X_MM, 0.001, 1e-12);
    EXPECT_NEAR(t.st.POS_Y_MM, -1.0, 1e-12);
    // Command19 brings the Y read-out back to 0.000mm.
    click(XYMOVE::Command19);
    EXPECT_EQ(t.ui[MainWindow::Label17].text, u"0.000mm"_s);
}

// The main window's change operation copies back to XYMOVE, as the zone
// geometry does; the echo must end after that one copy.
TEST_F(XyWindow, ScrollBarCopy_EndsAfterOneEcho) {
    // The handler copies the main band back into band8 as the main window does; the counter with
    // ASSERT_LT stops the test if the copy keeps firing changes.
    int mainChanges = 0;
    t.events.on(MainWindow::band, Event::Change, [&] {
        ++mainChanges;
        ASSERT_LT(mainChanges, 5) << "endless echo";
        const Control c = t.ui[MainWindow::band];
        setScrollRange(t, XYMOVE::band8, c.min, c.max);
        setScrollValue(t, XYMOVE::band8, c.value);
    });
    Control& band = t.ui[MainWindow::band];
    band.min = 0;
    band.max = 140;
    band.value = 100;
    XYMOVE_Show(t);
    EXPECT_EQ(t.ui[XYMOVE::band8].max, 140);
    EXPECT_EQ(t.ui[XYMOVE::band8].value, 100);

    // The one change on band8 fires the main band's handler once, and its copy back to band8 fires
    // nothing further.
    setScrollValue(t, XYMOVE::band8, 40);
    EXPECT_EQ(mainChanges, 1);
    EXPECT_EQ(band.value, 40);
    EXPECT_EQ(t.ui[XYMOVE::band8].value, 40);
}

}  // namespace
