#include <gtest/gtest.h>

#include "zone_fixture.h"

struct MirrorDialogTest : ZoneFixture, ::testing::Test {
    MirrorDialogTest() {
        startUp();  // M_R_P = 150
        t.events.fire("MainWindow", "M_ZONE", Event::Click);
    }
    Control& field(const char* name) { return t.ui["MIRROR"][name]; }
    void set(const char* name, const char* text) { field(name).text = QString::fromUtf8(text); }
    void click(const char* name) { t.events.fire("MIRROR", name, Event::Click); }
};

TEST_F(MirrorDialogTest, OpenFillsFieldsAndPercentages) {
    EXPECT_TRUE(t.ui["MIRROR"].shown);
    EXPECT_EQ(t.ui["MIRROR"].caption, QStringLiteral("測定ｿﾞｰﾝ"));
    EXPECT_EQ(field("Text1").text, QStringLiteral("200"));
    EXPECT_EQ(field("Text2").text, QStringLiteral("140"));
    EXPECT_EQ(field("Text3").text, QStringLiteral("10"));
    EXPECT_EQ(field("Text4").text, QStringLiteral("1000"));
    EXPECT_EQ(field("Text5").text, QStringLiteral("1.0000000"));
    EXPECT_EQ(field("Text6").text, QStringLiteral("0"));
    EXPECT_EQ(field("Label6").text, QStringLiteral("093.3%"));
    EXPECT_EQ(field("Label7").text, QStringLiteral("006.7%"));
    EXPECT_EQ(field("Label5").text, QStringLiteral("pix半径: 150"));
    EXPECT_EQ(field("Label10").text, QStringLiteral("最大ゾーン数: 014\rpix位置：010"));
}

TEST_F(MirrorDialogTest, RecomputeUsesTheUnconfirmedFields) {
    set("Text2", "145");
    click("Command2");
    EXPECT_EQ(field("Label10").text, QStringLiteral("最大ゾーン数: 015\rpix位置：005"));
    EXPECT_EQ(t.st.max_zone, 140);
}

TEST_F(MirrorDialogTest, ConfirmStoresConicToSevenDecimals) {
    set("Text1", "250.5");
    set("Text5", "0.98765432");
    set("Text6", "14");
    t.st.pos_zone = 5;
    click("Command1");
    EXPECT_TRUE(p.op.texts().isEmpty());
    EXPECT_FALSE(t.ui["MIRROR"].shown);
    EXPECT_EQ(t.st.PARAB, 9876543);
    EXPECT_EQ(t.st.M_R2, 250.5);
    EXPECT_EQ(t.st.M_R, 125.25);
    EXPECT_EQ(t.st.n_zone, 14);
    EXPECT_EQ(t.st.pos_zone, 1);
    t.events.fire("MainWindow", "M_ZONE", Event::Click);
    EXPECT_EQ(field("Text5").text, QStringLiteral("0.9876543"));
    EXPECT_EQ(field("Text1").text, QStringLiteral("250.5"));
}

TEST_F(MirrorDialogTest, TooManyAutomaticZonesKeepsDialogAndOldCount) {
    t.st.n_zone = 3;
    set("Text1", "300");
    set("Text4", "1500");
    set("Text5", "0.5");
    set("Text3", "12.5");  // nearest integer, half to even
    set("Text6", "15");
    click("Command1");
    EXPECT_EQ(p.op.texts(),
              QStringList{QStringLiteral(" 自動測定の測定ゾーン数が最大数を超えています。")});
    EXPECT_TRUE(t.ui["MIRROR"].shown);
    EXPECT_EQ(t.st.n_zone, 3);
    EXPECT_EQ(t.st.M_R2, 300);
    EXPECT_EQ(t.st.FL, 1500);
    EXPECT_EQ(t.st.PARAB, 5000000);
    EXPECT_EQ(t.st.inc_zone_p, 12);
}

TEST_F(MirrorDialogTest, BadFieldLeavesEveryValueInForce) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"Text1", "abc", "「有効口径(mm)」に数値を入力して下さい。"},
        {"Text1", "-5", "「有効口径(mm)」は正の数値を入力して下さい。"},
        {"Text1", "0", "「有効口径(mm)」は正の数値を入力して下さい。"},
        {"Text1", "1e20", "「有効口径(mm)」は2147483647以下の数値を入力して下さい。"},
        {"Text4", "2147483648", "「焦点距離（鏡中心)mm」は2147483647以下の数値を入力して下さい。"},
        {"Text2", "171", "「最外周測定基準点(pix)」は1から170までの整数を入力して下さい。"},
        {"Text3", "0", "「測定刻み（pix）」は1から170までの整数を入力して下さい。"},
        {"Text4", "0", "「焦点距離（鏡中心)mm」は正の数値を入力して下さい。"},
        {"Text5", "1e9", "「パラボラ係数(少数点以下最大７桁）」に数値を入力して下さい。"},
        {"Text6", "-1", "「測定ゾーン数（自動測定）」は0以上の整数を入力して下さい。"},
    };
    for (const auto& c : cases) {
        t.events.fire("MainWindow", "M_ZONE", Event::Click);
        set("Text2", "100");
        set(c.field, c.text);
        p.op.clear();
        click("Command1");
        SCOPED_TRACE(c.field);
        EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(t.ui["MIRROR"].shown);
        EXPECT_EQ(t.st.max_zone, 140);
        EXPECT_EQ(t.st.inc_zone_p, 10);
        EXPECT_EQ(t.st.M_R2, 200);
        EXPECT_EQ(t.st.PARAB, 10000000);
    }
}

TEST_F(MirrorDialogTest, CancelChangesNothing) {
    set("Text2", "100");
    click("Command3");
    EXPECT_FALSE(t.ui["MIRROR"].shown);
    EXPECT_EQ(t.st.max_zone, 140);
}
