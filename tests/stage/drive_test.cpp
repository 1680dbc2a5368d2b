/*
 * Tests the stage drive settings on the StageTest fixture. MOT_CALC turns the screw code, motor
 * steps and gear of each axis into millimetres per pulse and replaces unusable entries with
 * defaults. The MOTER dialog shows and stores those values, and the BACKL dialog sets the backlash
 * and one-direction positioning. Controls are driven with the fixture's click helper, and messages
 * are checked in the fake ports' shown list.
 */
#include "core/windows/backl.h"
#include "core/windows/main_window.h"
#include "core/windows/moter.h"
#include "stage/drive_dialogs.h"
#include "stage_fixture.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

using Drive = StageTest;

// Millimetres per pulse is pitch / (steps × gear), with pitches 0.5, 0.8 and 1.0 mm for screw
// codes 3, 5 and 6. For example, code 6 with 400 steps and gear 2 gives 1.0 / 800 = 0.00125.
TEST_F(Drive, MotCalc_GivesMillimetresPerPulseForEachScrew) {
    struct Case {
        std::int16_t screw, steps, gear;
        double mmPerPulse;
    } cases[] = {
        {3, 800, 1, 0.000625}, {5, 200, 1, 0.004}, {6, 400, 2, 0.00125}, {5, 800, 4, 0.00025}};
    for (const Case& c : cases) {
        t.st.PTX = t.st.PTY = c.screw;
        t.st.STEPX = t.st.STEPY = c.steps;
        t.st.GIAX = t.st.GIAY = c.gear;
        MOT_CALC(t);
        EXPECT_DOUBLE_EQ(t.stage.MM_PER_PLS_X, c.mmPerPulse) << c.screw;
        EXPECT_DOUBLE_EQ(t.stage.MM_PER_PLS_Y, c.mmPerPulse) << c.screw;
    }
    EXPECT_TRUE(p.op.shown.empty());
}

// PTX 7, GIAX 0 and STEPY −800 are replaced by 3, 1 and 800. Y with code 6 then gives 1.0 / 800 =
// 0.00125, and a single message names all three refused entries.
TEST_F(Drive, MotCalc_UnusableValuesFallBackToDefaultsWithOneMessage) {
    t.st.PTX = 7;
    t.st.GIAX = 0;
    t.st.STEPY = -800;
    t.st.PTY = 6;
    MOT_CALC(t);
    EXPECT_DOUBLE_EQ(t.stage.MM_PER_PLS_X, 0.000625);
    EXPECT_DOUBLE_EQ(t.stage.MM_PER_PLS_Y, 0.00125);
    EXPECT_EQ(t.st.PTX, 3);
    EXPECT_EQ(t.st.GIAX, 1);
    EXPECT_EQ(t.st.STEPY, 800);
    ASSERT_EQ(p.op.shown.size(), 1u);
    const QString msg = p.op.shown[0].text;
    EXPECT_TRUE(msg.contains(u"PTX=7"_s) && msg.contains(u"GIAX=0"_s) &&
                msg.contains(u"STEPY=-800"_s))
        << msg.toStdString();
}

// Opening MOTER with PTY 5 recomputes Y as 0.8 / 800 = 0.001 before anything is confirmed.
// Cancelling with Command2 still sets both position labels and the X pulse count to zero after the
// earlier jogs.
TEST_F(Drive, OpeningMoter_ShowsValuesAndResetsOrigin_EvenWhenCancelled) {
    click(MainWindow::XP1P);
    click(MainWindow::YM10);
    t.st.PTY = 5;
    t.st.com_open = 1;
    click(MainWindow::MOTERZ);
    Form& f = t.ui[MOTER::window];
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(f[MOTER::Text1].text, u"800"_s);
    EXPECT_EQ(f[MOTER::Text8].text, u"9600"_s);
    EXPECT_EQ(f[MOTER::Text7].text, u"COM1"_s);
    EXPECT_EQ(f[MOTER::Option1].checked, 1);
    EXPECT_EQ(f[MOTER::Option5].checked, 1);
    EXPECT_EQ(f[MOTER::Option4].checked, 0);
    EXPECT_EQ(f[MOTER::Option7].checked, 1);
    EXPECT_DOUBLE_EQ(t.stage.MM_PER_PLS_Y, 0.001);
    click(MOTER::Command2);
    EXPECT_FALSE(f.shown);
    EXPECT_EQ(t.ui[MainWindow::Label18].text, u"0.000mm"_s);
    EXPECT_EQ(t.ui[MainWindow::Label17].text, u"0.000mm"_s);
    EXPECT_EQ(t.stage.POS_X_PLS, 0);
}

// Option2 unchecks Option1, and on cancel PTX is stored as 5 and com_open as 0. The resolution
// stays at 0.000625 until the dialog opens again and gives 0.8 / 800 = 0.001.
TEST_F(Drive, ScrewOptionAndCancel_KeepTheCodeButNotTheResolution) {
    click(MainWindow::MOTERZ);
    click(MOTER::Option2);
    EXPECT_EQ(t.ui[MOTER::Option1].checked, 0);
    EXPECT_EQ(t.ui[MOTER::Option2].checked, 1);
    click(MOTER::Option8);
    click(MOTER::Command2);
    EXPECT_EQ(t.st.PTX, 5);
    EXPECT_EQ(t.st.com_open, 0);
    EXPECT_DOUBLE_EQ(t.stage.MM_PER_PLS_X, 0.000625);
    click(MainWindow::MOTERZ);
    EXPECT_DOUBLE_EQ(t.stage.MM_PER_PLS_X, 0.001);
}

// Command1 stores the trimmed " 2 " and the new port and rate. It refuses "abc" and "0" and keeps
// 800 and 1 for them, without recomputing. Both refusals share the first message, and the fixed
// notice comes second.
TEST_F(Drive, SettingsChange_StoresBoxesNextStartMessage_NoRecompute) {
    click(MainWindow::MOTERZ);
    Form& f = t.ui[MOTER::window];
    f[MOTER::Text1].text = u"400"_s;
    f[MOTER::Text2].text = u" 2 "_s;
    f[MOTER::Text4].text = u"abc"_s;
    f[MOTER::Text5].text = u"0"_s;
    f[MOTER::Text7].text = u"COM3"_s;
    f[MOTER::Text8].text = u"19200"_s;
    click(MOTER::Command1);
    EXPECT_EQ(t.st.STEPX, 400);
    EXPECT_EQ(t.st.GIAX, 2);
    EXPECT_EQ(t.st.STEPY, 800);  // refused, kept
    EXPECT_EQ(t.st.GIAY, 1);     // refused, kept
    EXPECT_EQ(t.st.COMX, u"COM3"_s);
    EXPECT_EQ(t.st.BRATE, 19200);
    EXPECT_DOUBLE_EQ(t.stage.MM_PER_PLS_X, 0.000625);
    EXPECT_FALSE(f.shown);
    const QStringList shown = p.op.texts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains(u"abc"_s));
    EXPECT_EQ(shown[1], u"次の起動から有効です"_s);
}

// Check2 acts on its click alone, setting BACKF_SB and Label45. Command1 takes 50 for X, refuses
// 1e3 for Y with one message and keeps the dialog open.
TEST_F(Drive, Backlash_CheckAndSetApplyToTheNextMoveAndStayOpen) {
    click(MainWindow::BACKLH);
    Form& f = t.ui[BACKL::window];
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(f[BACKL::Text3].text, u"0"_s);
    f[BACKL::Check2].checked = 1;
    click(BACKL::Check2);
    EXPECT_EQ(t.st.BACKF_SB, 1);
    EXPECT_EQ(t.ui[MainWindow::Label45].text, u"一方向位置決めあり"_s);
    f[BACKL::Text3].text = u"50"_s;
    f[BACKL::Text4].text = u"1e3"_s;
    click(BACKL::Command1);
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(t.st.BACKX_SB, 50);
    EXPECT_EQ(t.st.BACKY_SB, 0);
    EXPECT_EQ(p.op.texts().size(), 1);
    click(MainWindow::XM01);
    EXPECT_EQ(log.size(), 3u);

    f[BACKL::Check2].checked = 0;
    click(BACKL::Check2);
    EXPECT_EQ(t.st.BACKF_SB, 0);
    EXPECT_TRUE(t.ui[MainWindow::Label45].text.isEmpty());
}

// A refusal quotes the start of a long entry only, so the message box fits
// the screen; a short entry is quoted whole.
TEST_F(Drive, Refusals_QuoteAtMostTheStartOfALongEntry) {
    // For each dialog, 10000 nines and an x are quoted as 32 nines followed by an ellipsis in a
    // message of under 200 characters, while "12ab" is quoted whole inside 「」.
    const QString longText = QString(10000, QLatin1Char('9')) + u"x"_s;
    const struct {
        ControlId box;
        ControlId open;
        ControlId ok;
    } cases[] = {{MOTER::Text1, MainWindow::MOTERZ, MOTER::Command1},
                 {BACKL::Text3, MainWindow::BACKLH, BACKL::Command1}};
    for (const auto& c : cases) {
        const char* dialog = c.box.window->name;
        p.op.clear();
        click(c.open);
        Control& box = t.ui[c.box];
        box.text = longText;
        click(c.ok);
        ASSERT_FALSE(p.op.shown.empty()) << dialog;
        const QString m = p.op.shown[0].text;
        EXPECT_LT(m.size(), 200) << dialog;
        EXPECT_TRUE(m.contains(QString(32, QLatin1Char('9')) + u"…"_s)) << dialog;
        p.op.clear();
        box.text = u"12ab"_s;
        click(c.ok);
        ASSERT_FALSE(p.op.shown.empty()) << dialog;
        EXPECT_TRUE(p.op.shown[0].text.contains(u"「12ab」"_s)) << dialog;
    }
}

}  // namespace
