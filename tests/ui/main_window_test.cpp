#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "app/registry.h"
#include "support/fakes.h"
#include "ui/window_manager.h"

TEST(MainWindow, MenuBarHoldsEveryMenuInOrder) {
    FakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    WindowManager wm(t);
    registerWindows(wm);
    auto* w = qobject_cast<QMainWindow*>(wm.build(QStringLiteral("MainWindow")));
    ASSERT_NE(w, nullptr);
    QStringList top;
    for (QAction* a : w->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{QStringLiteral("設定"), QStringLiteral("表示更新"),
                                QStringLiteral("表示"), QStringLiteral("テスター通信"),
                                QStringLiteral("画像ｺﾝﾎﾟｼﾞｯﾄon/off"), QStringLiteral("データ保存"),
                                QStringLiteral("画質"), QStringLiteral("終了")}));
}
