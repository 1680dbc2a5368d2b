#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include "stage_fixture.h"
#include "ui/jog_keys.h"
#include "ui/window_manager.h"

namespace {

class StageWindows : public StageTest {
  protected:
    StageWindows() : wm(t) {
        registerWindows(wm);
        main = wm.build(QStringLiteral("MainWindow"));
        installJogKeys(t, main, [this] { wm.refreshAll(); });
        t.main().shown = true;
        wm.refreshAll();
    }
    template <typename W>
    W* find(QWidget* window, const char* name) {
        return window->findChild<W*>(QString::fromUtf8(name));
    }

    WindowManager wm;
    QWidget* main = nullptr;
};

TEST_F(StageWindows, JogButtonClick_ShowsXUnderXAndYUnderY) {
    auto* xp = find<QPushButton>(main, "XP1P");
    ASSERT_NE(xp, nullptr);
    ASSERT_TRUE(xp->isEnabled());
    QTest::mouseClick(xp, Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(main, "YM10"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), QStringLiteral("1.000mm"));
    EXPECT_EQ(find<QLabel>(main, "Label17")->text(), QStringLiteral("-0.100mm"));
    EXPECT_EQ(log.commands(), (QStringList{QStringLiteral("C1600FX"), QStringLiteral("C160Y")}));
}

// A key that a label ignores travels up to the window: it must move once.
TEST_F(StageWindows, ArrowKeyAnywhereInMainWindow_MovesOnce) {
    QTest::keyClick(find<QLabel>(main, "Label17"), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), QStringLiteral("0.001mm"));
    QTest::keyClick(find<QLineEdit>(main, "Text1"), Qt::Key_Right);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), QStringLiteral("0.002mm"));
    QTest::keyClick(find<QLineEdit>(main, "Text1"), Qt::Key_A);
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(StageWindows, XyWindow_OpensWithMainBarsAndItsButtonsJog) {
    Control& rad = t.mainControl("Rad");
    rad.min = 1;
    rad.max = 160;
    rad.value = 150;
    ASSERT_TRUE(t.events.fire("MainWindow", "XYMENU", Event::Click));
    wm.refreshAll();
    QWidget* xy = wm.window(QStringLiteral("XYMOVE"));
    ASSERT_NE(xy, nullptr);
    EXPECT_TRUE(xy->isVisible());
    EXPECT_EQ(xy->windowTitle(), QStringLiteral("XＹ"));
    auto* rad8 = find<QScrollBar>(xy, "Rad8");
    EXPECT_EQ(rad8->maximum(), 160);
    EXPECT_EQ(rad8->value(), 150);
    QTest::mouseClick(find<QPushButton>(xy, "Command8"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(main, "Label18")->text(), QStringLiteral("-1.000mm"));
    QTest::mouseClick(find<QPushButton>(xy, "Command15"), Qt::LeftButton);
    EXPECT_FALSE(xy->isVisible());
}

}  // namespace
