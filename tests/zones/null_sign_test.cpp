/*
 * Unit tests for the main-window controls of the moiré filter and the GO signs. Text9's change
 * parses the filter coefficient into the state, which holds both filterCoefficient and DFW, the
 * coefficient × 10^7 (0.5 gives 5000000). Check3 sets DFCHK and shows or hides the filter
 * controls. Check2 sets GOSIGN and clears the sign labels.
 */
#include <gtest/gtest.h>

#include "core/windows/main_window.h"
#include "zone_fixture.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

struct NullSignTest : ZoneFixture, ::testing::Test {
    // The text is written and then Change fires, as typing into the field would.
    void typeText9(const char* s) {
        t.ui[MainWindow::Text9].text = QString::fromUtf8(s);
        t.events.fire(MainWindow::Text9, Event::Change);
    }
};

// Messages shown while the coefficient is entered; only some entries update the stored value.
TEST_F(NullSignTest, Text9MessagesAndWhatStaysInForce) {
    const QString range = u"モアモア対策のパラメータの値は0.0から1.0まで"_s;
    const QString number = u"数値(0.0～1.0）を入力して下さい。"_s;
    struct Case {
        const char* text;
        QString message;  // empty: none
        double coef;
        int dfw;
    } cases[] = {
        {"0.5  ", {}, 0.5, 5000000},
        {"1.5", range, 1.5, 15000000},   // out of range, yet in force: the filter settles
        {"-0.1", range, 1.5, 15000000},  // the filter would run away: the old value stays
        {"2.0001", range, 1.5, 15000000},
        {"-1e-9", range, 1.5, 15000000},
        {"abc", number, 1.5, 15000000},  // not a number: the old value stays
        {"1e300", number, 1.5, 15000000},
        {"", {}, 1.5, 15000000},  // emptied: nothing happens
        {"2", range, 2.0, 20000000},
        {"0", {}, 0.0, 0},
        {"0.02", {}, 0.02, 200000},
    };
    // The cases share one state and run in order, so each expected old value is whatever the last
    // accepted case left. The cases show three outcomes: values above 1.0 up to 2 take effect but
    // warn; negatives and values over 2 warn and keep the old value; an empty field does nothing.
    for (const auto& c : cases) {
        p.op.clear();
        typeText9(c.text);
        SCOPED_TRACE(c.text);
        // An empty expected message means no output at all.
        EXPECT_EQ(p.op.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_DOUBLE_EQ(filterCoefficient(t.st), c.coef);
        EXPECT_EQ(t.st.DFW, c.dfw);
    }
}

TEST_F(NullSignTest, Check3ShowsFilterControlsOnlyWhileTicked) {
    // The handler reads the checked state, so it is set before the click fires.
    t.ui[MainWindow::Check3].checked = 1;
    t.events.fire(MainWindow::Check3, Event::Click);
    EXPECT_EQ(t.st.DFCHK, 1);
    for (ControlId n :
         {MainWindow::Text9, MainWindow::Label28, MainWindow::Label29, MainWindow::Label30})
        EXPECT_TRUE(t.ui[n].visible) << n.name();
    t.ui[MainWindow::Check3].checked = 0;
    t.events.fire(MainWindow::Check3, Event::Click);
    EXPECT_EQ(t.st.DFCHK, 0);
    for (ControlId n :
         {MainWindow::Text9, MainWindow::Label28, MainWindow::Label29, MainWindow::Label30})
        EXPECT_FALSE(t.ui[n].visible) << n.name();
}

TEST_F(NullSignTest, UntickingCheck2ClearsBothSignsAtOnce) {
    t.ui[MainWindow::Check2].checked = 1;
    t.events.fire(MainWindow::Check2, Event::Click);
    EXPECT_EQ(t.st.GOSIGN, 1);
    // The labels are filled by hand so the test can see that unticking clears them.
    t.ui[MainWindow::Label47].text = u"GO"_s;
    t.ui[MainWindow::Label48].text = u"GO"_s;
    t.ui[MainWindow::Check2].checked = 0;
    t.events.fire(MainWindow::Check2, Event::Click);
    EXPECT_EQ(t.st.GOSIGN, 0);
    EXPECT_EQ(t.ui[MainWindow::Label47].text, QString());
    EXPECT_EQ(t.ui[MainWindow::Label48].text, QString());
}
