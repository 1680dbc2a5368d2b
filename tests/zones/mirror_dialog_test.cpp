/*
 * Unit tests for the MIRROR zone dialog, driven through the tester's event table instead of real
 * widgets. The fixture runs the mirror start-up and opens the dialog by clicking M_ZONE. Each test
 * then writes control texts and clicks Command1 (confirm), Command2 (recompute) or Command3
 * (cancel). Assertions read the dialog's controls, the tester state in t.st, and the operator
 * messages gathered in p.op. After start-up the defaults are M_R2 200, max_zone 140, inc_zone_p 10
 * and PARAB 10000000, and the checks below compare against these.
 */
#include <gtest/gtest.h>

#include "core/windows/main_window.h"
#include "core/windows/mirror.h"
#include "zone_fixture.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

struct MirrorDialogTest : ZoneFixture, ::testing::Test {
    MirrorDialogTest() {
        startUp();  // M_R_P = 150
        // Opening the dialog in the constructor means every test begins with the fields already
        // filled from the current state.
        t.events.fire(MainWindow::M_ZONE, Event::Click);
    }
    Control& field(ControlId c) { return t.ui[c]; }
    // Only the text is written and no Change event fires, so nothing reacts until a button is
    // clicked.
    void set(ControlId c, const char* text) { field(c).text = QString::fromUtf8(text); }
    void click(ControlId c) { t.events.fire(c, Event::Click); }
};

TEST_F(MirrorDialogTest, OpenFillsFieldsAndPercentages) {
    EXPECT_TRUE(t.ui[MIRROR::window].shown);
    EXPECT_EQ(t.ui[MIRROR::window].caption, u"測定ｿﾞｰﾝ"_s);
    EXPECT_EQ(field(MIRROR::Text1).text, u"200"_s);
    EXPECT_EQ(field(MIRROR::Text2).text, u"140"_s);
    EXPECT_EQ(field(MIRROR::Text3).text, u"10"_s);
    EXPECT_EQ(field(MIRROR::Text4).text, u"1000"_s);
    EXPECT_EQ(field(MIRROR::Text5).text, u"1.0000000"_s);
    EXPECT_EQ(field(MIRROR::Text6).text, u"0"_s);
    // Text2 140 over a pixel radius of 150 gives 140 / 150 = 93.3%, shown with three integer
    // digits.
    EXPECT_EQ(field(MIRROR::Label6).text, u"093.3%"_s);
    EXPECT_EQ(field(MIRROR::Label7).text, u"006.7%"_s);
    EXPECT_EQ(field(MIRROR::Label5).text, u"pix半径: 150"_s);
    // 140 pixels in steps of 10 give 14 zones with the innermost at 10. The \r splits the label
    // into two lines.
    EXPECT_EQ(field(MIRROR::Label10).text, u"最大ゾーン数: 014\rpix位置：010"_s);
}

TEST_F(MirrorDialogTest, RecomputeUsesTheUnconfirmedFields) {
    set(MIRROR::Text2, "145");
    click(MIRROR::Command2);
    // With 145 in steps of 10 there are 15 zones and the innermost sits at 145 − 140 = 5. This is
    // computed from the field before it is stored, which is why max_zone still reads 140.
    EXPECT_EQ(field(MIRROR::Label10).text, u"最大ゾーン数: 015\rpix位置：005"_s);
    EXPECT_EQ(t.st.max_zone, 140);
}

TEST_F(MirrorDialogTest, ConfirmStoresConicToSevenDecimals) {
    set(MIRROR::Text1, "250.5");
    set(MIRROR::Text5, "0.98765432");
    set(MIRROR::Text6, "14");
    // Starting off zone 1 shows that confirming puts the current zone back to 1.
    t.st.pos_zone = 5;
    click(MIRROR::Command1);
    EXPECT_TRUE(p.op.texts().isEmpty());
    EXPECT_FALSE(t.ui[MIRROR::window].shown);
    // The conic is stored as an integer scaled by 10^7, so 0.98765432 becomes 9876543 and the
    // eighth decimal is gone.
    EXPECT_EQ(t.st.PARAB, 9876543);
    EXPECT_EQ(t.st.M_R2, 250.5);
    // The mirror radius is half the aperture: 250.5 / 2 = 125.25.
    EXPECT_EQ(mirrorRadiusMm(t.st), 125.25);
    EXPECT_EQ(t.st.n_zone, 14);
    EXPECT_EQ(t.st.pos_zone, 1);
    t.events.fire(MainWindow::M_ZONE, Event::Click);
    // Reopening the dialog prints the stored integer back with seven decimals.
    EXPECT_EQ(field(MIRROR::Text5).text, u"0.9876543"_s);
    EXPECT_EQ(field(MIRROR::Text1).text, u"250.5"_s);
}

TEST_F(MirrorDialogTest, TooManyAutomaticZonesKeepsDialogAndOldCount) {
    t.st.n_zone = 3;
    set(MIRROR::Text1, "300");
    set(MIRROR::Text4, "1500");
    set(MIRROR::Text5, "0.5");
    set(MIRROR::Text3, "12.5");  // nearest integer, half to even
    set(MIRROR::Text6, "15");
    // Text2 keeps 140, so with a step of 12 there are ceil(140 / 12) = 12 zones, and 15 is more
    // than that.
    click(MIRROR::Command1);
    EXPECT_EQ(p.op.texts(), QStringList{u" 自動測定の測定ゾーン数が最大数を超えています。"_s});
    EXPECT_TRUE(t.ui[MIRROR::window].shown);
    // Only the zone count is refused. The aperture, focal length, conic and step entered with it
    // are stored anyway, as the next checks show.
    EXPECT_EQ(t.st.n_zone, 3);
    EXPECT_EQ(t.st.M_R2, 300);
    EXPECT_EQ(t.st.FL, 1500);
    EXPECT_EQ(t.st.PARAB, 5000000);
    EXPECT_EQ(t.st.inc_zone_p, 12);
}

TEST_F(MirrorDialogTest, BadFieldLeavesEveryValueInForce) {
    // Each case holds one invalid entry and the single message it must produce. Note that 1e20
    // passes as a number but is over the int limit, while 1e9 in Text5 is reported as not a
    // number.
    struct Case {
        ControlId field;
        const char* text;
        const char* message;
    } cases[] = {
        {MIRROR::Text1, "abc", "「有効口径(mm)」に数値を入力して下さい。"},
        {MIRROR::Text1, "-5", "「有効口径(mm)」は正の数値を入力して下さい。"},
        {MIRROR::Text1, "0", "「有効口径(mm)」は正の数値を入力して下さい。"},
        {MIRROR::Text1, "1e20", "「有効口径(mm)」は2147483647以下の数値を入力して下さい。"},
        {MIRROR::Text4, "2147483648",
         "「焦点距離（鏡中心)mm」は2147483647以下の数値を入力して下さい。"},
        {MIRROR::Text2, "171", "「最外周測定基準点(pix)」は1から170までの整数を入力して下さい。"},
        {MIRROR::Text3, "0", "「測定刻み（pix）」は1から170までの整数を入力して下さい。"},
        {MIRROR::Text4, "0", "「焦点距離（鏡中心)mm」は正の数値を入力して下さい。"},
        {MIRROR::Text5, "1e9", "「パラボラ係数(少数点以下最大７桁）」に数値を入力して下さい。"},
        {MIRROR::Text6, "-1", "「測定ゾーン数（自動測定）」は0以上の整数を入力して下さい。"},
    };
    for (const auto& c : cases) {
        // Reopening the dialog refills every field from the state, so one case's bad entry does
        // not carry into the next.
        t.events.fire(MainWindow::M_ZONE, Event::Click);
        set(MIRROR::Text2, "100");
        set(c.field, c.text);
        // Messages are cleared so that only this confirm's message is compared.
        p.op.clear();
        click(MIRROR::Command1);
        SCOPED_TRACE(c.field.name());
        EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(t.ui[MIRROR::window].shown);
        EXPECT_EQ(t.st.max_zone, 140);
        EXPECT_EQ(t.st.inc_zone_p, 10);
        EXPECT_EQ(t.st.M_R2, 200);
        EXPECT_EQ(t.st.PARAB, 10000000);
    }
}

// Cancel closes the dialog and discards the edited Text2; max_zone keeps 140.
TEST_F(MirrorDialogTest, CancelChangesNothing) {
    set(MIRROR::Text2, "100");
    click(MIRROR::Command3);
    EXPECT_FALSE(t.ui[MIRROR::window].shown);
    EXPECT_EQ(t.st.max_zone, 140);
}
