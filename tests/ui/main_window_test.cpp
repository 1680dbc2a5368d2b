#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

#include "app/registry.h"
#include "support/fakes.h"
#include "ui/window_manager.h"
#include "core/windows/main_window.h"

TEST(MainWindow, MenuBarHoldsEveryMenuInOrder) {
    FakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    WindowManager wm(t);
    registerWindows(wm);
    auto* w = qobject_cast<QMainWindow*>(wm.build(MainWindow::window));
    ASSERT_NE(w, nullptr);
    QStringList top;
    for (QAction* a : w->menuBar()->actions()) top << a->text();
    EXPECT_EQ(top, (QStringList{QStringLiteral("設定"), QStringLiteral("表示更新"),
                                QStringLiteral("表示"), QStringLiteral("テスター通信"),
                                QStringLiteral("画像ｺﾝﾎﾟｼﾞｯﾄon/off"), QStringLiteral("データ保存"),
                                QStringLiteral("画質"), QStringLiteral("終了")}));
}

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct ShownMainWindow {
    FakePorts p;
    Tester t{p.ports()};
    WindowManager wm{t};
    QWidget* w = nullptr;

    ShownMainWindow() {
        registerAllEvents(t);
        registerWindows(wm);
        w = wm.build(MainWindow::window);
        t.ui[MainWindow::window].shown = true;
        wm.refreshAll();
    }
};

}  // namespace

// The image area is the frame buffer pixel for pixel, and no two named controls
// that a user sees cover each other.
TEST(MainWindow, ImageIsFullSizeAndNoNamedControlsOverlap) {
    ShownMainWindow m;
    ASSERT_TRUE(m.w->isVisible());
    QWidget* picture = m.w->findChild<QWidget*>(S("Picture1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(320, 431));

    // The mirror scroll bars lie under the image and within its width; Ymirr beside it.
    const QRect image(picture->mapTo(m.w, QPoint(0, 0)), picture->size());
    for (const char* name : {"band", "Xmirr", "Rad"}) {
        auto* bar = m.w->findChild<QScrollBar*>(S(name));
        const QRect r(bar->mapTo(m.w, QPoint(0, 0)), bar->size());
        EXPECT_GT(r.top(), image.bottom()) << name;
        EXPECT_LE(r.right(), image.right()) << name;
        EXPECT_GE(r.width(), 200) << name;
    }
    auto* ymirr = m.w->findChild<QScrollBar*>(S("Ymirr"));
    const QRect y(ymirr->mapTo(m.w, QPoint(0, 0)), ymirr->size());
    EXPECT_GT(y.left(), image.right());
    EXPECT_GE(y.height(), image.height() * 9 / 10);

    std::vector<std::pair<QString, QRect>> seen;
    for (QWidget* c : m.w->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !c->isVisible()) continue;
        if (c->window() != m.w) continue;  // drop-down menus are windows of their own
        seen.emplace_back(name, QRect(c->mapTo(m.w, QPoint(0, 0)), c->size()));
    }
    EXPECT_GT(seen.size(), 80u);
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_FALSE(seen[i].second.intersects(seen[j].second))
                << seen[i].first.toStdString() << " overlaps " << seen[j].first.toStdString();
}

// A refresh of the window, as every frame tick makes, leaves an opened menu open.
TEST(MainWindow, OpenMenuStaysOpenAcrossRefresh) {
    ShownMainWindow m;
    auto* menu = m.w->findChild<QMenu*>(S("DISP"));
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(menu->isVisible());
    m.wm.refreshAll();
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}
