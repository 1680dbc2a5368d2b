#include "stage/drive_dialogs.h"
#include "stage_fixture.h"

namespace {

using Drive = StageTest;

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
        EXPECT_DOUBLE_EQ(t.st.MM_PER_PLS_X, c.mmPerPulse) << c.screw;
        EXPECT_DOUBLE_EQ(t.st.MM_PER_PLS_Y, c.mmPerPulse) << c.screw;
    }
    EXPECT_TRUE(p.op.shown.empty());
}

TEST_F(Drive, MotCalc_UnusableValuesFallBackToDefaultsWithOneMessage) {
    t.st.PTX = 7;
    t.st.GIAX = 0;
    t.st.STEPY = -800;
    t.st.PTY = 6;
    MOT_CALC(t);
    EXPECT_DOUBLE_EQ(t.st.MM_PER_PLS_X, 0.000625);
    EXPECT_DOUBLE_EQ(t.st.MM_PER_PLS_Y, 0.00125);
    EXPECT_EQ(t.st.PTX, 3);
    EXPECT_EQ(t.st.GIAX, 1);
    EXPECT_EQ(t.st.STEPY, 800);
    ASSERT_EQ(p.op.shown.size(), 1u);
    const QString msg = p.op.shown[0].text;
    EXPECT_TRUE(msg.contains(QStringLiteral("PTX=7")) && msg.contains(QStringLiteral("GIAX=0")) &&
                msg.contains(QStringLiteral("STEPY=-800")))
        << msg.toStdString();
}

TEST_F(Drive, OpeningMoter_ShowsValuesAndResetsOrigin_EvenWhenCancelled) {
    click("XP1P");
    click("YM10");
    t.st.PTY = 5;
    t.st.com_open = 1;
    click("MOTERZ");
    Form& f = t.ui["MOTER"];
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(f["Text1"].text, QStringLiteral("800"));
    EXPECT_EQ(f["Text8"].text, QStringLiteral("9600"));
    EXPECT_EQ(f["Text7"].text, QStringLiteral("COM1"));
    EXPECT_EQ(f["Option1"].checked, 1);
    EXPECT_EQ(f["Option5"].checked, 1);
    EXPECT_EQ(f["Option4"].checked, 0);
    EXPECT_EQ(f["Option7"].checked, 1);
    EXPECT_DOUBLE_EQ(t.st.MM_PER_PLS_Y, 0.001);
    click("Command2", "MOTER");
    EXPECT_FALSE(f.shown);
    EXPECT_EQ(t.mainControl("Label18").text, QStringLiteral("0.000mm"));
    EXPECT_EQ(t.mainControl("Label17").text, QStringLiteral("0.000mm"));
    EXPECT_EQ(t.st.POS_X_PLS, 0);
}

TEST_F(Drive, ScrewOptionAndCancel_KeepTheCodeButNotTheResolution) {
    click("MOTERZ");
    click("Option2", "MOTER");
    EXPECT_EQ(t.ui["MOTER"]["Option1"].checked, 0);
    EXPECT_EQ(t.ui["MOTER"]["Option2"].checked, 1);
    click("Option8", "MOTER");
    click("Command2", "MOTER");
    EXPECT_EQ(t.st.PTX, 5);
    EXPECT_EQ(t.st.com_open, 0);
    EXPECT_DOUBLE_EQ(t.st.MM_PER_PLS_X, 0.000625);
    click("MOTERZ");
    EXPECT_DOUBLE_EQ(t.st.MM_PER_PLS_X, 0.001);
}

TEST_F(Drive, SettingsChange_StoresBoxesNextStartMessage_NoRecompute) {
    click("MOTERZ");
    Form& f = t.ui["MOTER"];
    f["Text1"].text = QStringLiteral("400");
    f["Text2"].text = QStringLiteral(" 2 ");
    f["Text4"].text = QStringLiteral("abc");
    f["Text5"].text = QStringLiteral("0");
    f["Text7"].text = QStringLiteral("COM3");
    f["Text8"].text = QStringLiteral("19200");
    click("Command1", "MOTER");
    EXPECT_EQ(t.st.STEPX, 400);
    EXPECT_EQ(t.st.GIAX, 2);
    EXPECT_EQ(t.st.STEPY, 800);  // refused, kept
    EXPECT_EQ(t.st.GIAY, 1);     // refused, kept
    EXPECT_EQ(t.st.COMX, QStringLiteral("COM3"));
    EXPECT_EQ(t.st.BRATE, 19200);
    EXPECT_DOUBLE_EQ(t.st.MM_PER_PLS_X, 0.000625);
    EXPECT_FALSE(f.shown);
    const QStringList shown = p.op.texts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("abc")));
    EXPECT_EQ(shown[1], QStringLiteral("次の起動から有効です"));
}

TEST_F(Drive, Backlash_CheckAndSetApplyToTheNextMoveAndStayOpen) {
    click("BACKLH");
    Form& f = t.ui["BACKL"];
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(f["Text3"].text, QStringLiteral("0"));
    f["Check2"].checked = 1;
    click("Check2", "BACKL");
    EXPECT_EQ(t.st.BACKF_SB, 1);
    EXPECT_EQ(t.mainControl("Label45").text, QStringLiteral("一方向位置決めあり"));
    f["Text3"].text = QStringLiteral("50");
    f["Text4"].text = QStringLiteral("1e3");
    click("Command1", "BACKL");
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(t.st.BACKX_SB, 50);
    EXPECT_EQ(t.st.BACKY_SB, 0);
    EXPECT_EQ(p.op.texts().size(), 1);
    click("XM01");
    EXPECT_EQ(log.entries.size(), 3u);

    f["Check2"].checked = 0;
    click("Check2", "BACKL");
    EXPECT_EQ(t.st.BACKF_SB, 0);
    EXPECT_TRUE(t.mainControl("Label45").text.isEmpty());
}

// A refusal quotes the start of a long entry only, so the message box fits
// the screen; a short entry is quoted whole.
TEST_F(Drive, Refusals_QuoteAtMostTheStartOfALongEntry) {
    const QString longText = QString(10000, QLatin1Char('9')) + QStringLiteral("x");
    const struct {
        const char* dialog;
        const char* box;
        const char* open;
    } cases[] = {{"MOTER", "Text1", "MOTERZ"}, {"BACKL", "Text3", "BACKLH"}};
    for (const auto& c : cases) {
        p.op.clear();
        click(c.open);
        Form& f = t.ui[c.dialog];
        f[c.box].text = longText;
        click("Command1", c.dialog);
        ASSERT_FALSE(p.op.shown.empty()) << c.dialog;
        const QString m = p.op.shown[0].text;
        EXPECT_LT(m.size(), 200) << c.dialog;
        EXPECT_TRUE(m.contains(QString(32, QLatin1Char('9')) + QStringLiteral("…"))) << c.dialog;
        p.op.clear();
        f[c.box].text = QStringLiteral("12ab");
        click("Command1", c.dialog);
        ASSERT_FALSE(p.op.shown.empty()) << c.dialog;
        EXPECT_TRUE(p.op.shown[0].text.contains(QStringLiteral("「12ab」"))) << c.dialog;
    }
}

}  // namespace
