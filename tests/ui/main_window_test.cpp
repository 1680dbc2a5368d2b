#include "core/windows/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdio>
#include <functional>

#include "app/registry.h"
#include "capture/frame_tick.h"
#include "core/windows/workinf.h"
#include "core/windows/xymove.h"
#include "core/windows/zonepm.h"
#include "support/fakes.h"
#include "support/simulated_tester.h"
#include "ui/window_manager.h"
#include "zones/overlays.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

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
    EXPECT_EQ(top, (QStringList{u"設定"_s, u"表示更新"_s, u"表示"_s, u"テスター通信"_s,
                                u"画像ｺﾝﾎﾟｼﾞｯﾄon/off"_s, u"データ保存"_s, u"画質"_s,
                                u"シミュレータ"_s, u"終了"_s}));
}

namespace {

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
    QWidget* picture = m.w->findChild<QWidget*>(u"Picture1"_s);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(320, 431));

    // The mirror scroll bars lie under the image and within its width; Ymirr beside it.
    const QRect image(picture->mapTo(m.w, QPoint(0, 0)), picture->size());
    for (const char* name : {"band", "Xmirr", "Rad"}) {
        auto* bar = m.w->findChild<QScrollBar*>(QString::fromUtf8(name));
        const QRect r(bar->mapTo(m.w, QPoint(0, 0)), bar->size());
        EXPECT_GT(r.top(), image.bottom()) << name;
        EXPECT_LE(r.right(), image.right()) << name;
        EXPECT_GE(r.width(), 200) << name;
    }
    auto* ymirr = m.w->findChild<QScrollBar*>(u"Ymirr"_s);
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
    auto* menu = m.w->findChild<QMenu*>(u"DISP"_s);
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(menu->isVisible());
    m.wm.refreshAll();
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// Clicks through every menu item of the running program on the simulated
// tester (END_PGM last): each is enabled and none crashes.
TEST(MainWindow, EveryMenuItemIsEnabledAndRuns) {
    SimulatedTester sim;
    ASSERT_TRUE(sim.start());
    Tester& t = sim.t;
    t.st.program_folder = sim.dir.path();
    t.ui[MainWindow::Text1].text = sim.dir.filePath(u"M"_s);
    WindowManager wm(t);
    registerWindows(wm);
    auto* w = qobject_cast<QMainWindow*>(wm.build(MainWindow::window));
    t.main().shown = true;
    wm.refreshAll();
    std::vector<QAction*> items;
    for (QAction* top : w->menuBar()->actions()) {
        if (QMenu* menu = top->menu()) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) items.push_back(a);
        } else {
            items.push_back(top);
        }
    }
    // The menu items of the main window and 面精度, the figure of the records,
    // and the simulator's.
    ASSERT_EQ(items.size(), 37u);
    QAction* end = nullptr;
    for (QAction* a : items) {
        const QString name = a->objectName();
        if (name == u"END_PGM"_s) {
            end = a;
            continue;
        }
        EXPECT_TRUE(a->isEnabled()) << name.toStdString();
        // Twice: the switches come back to where they were, windows close again.
        for (int i = 0; i < 2; ++i) {
            a->trigger();
            wm.refreshAll();
            FrameTick(t);
        }
    }
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->isEnabled());
    end->trigger();
    wm.refreshAll();
    EXPECT_TRUE(t.quitRequested);
}

// Every control of the main window fits, whole and apart from the others, on a
// 1366 x 768 screen (the window's client area below a title bar and a panel).
TEST(MainWindow, FitsA1366By768ScreenWithNothingCutOrOverlapping) {
    ShownMainWindow m;
    const QSize screen(1366, 768 - 70);
    const QSize need = m.w->minimumSizeHint();
    EXPECT_LE(need.width(), screen.width());
    EXPECT_LE(need.height(), screen.height());
    for (QSize size : {m.w->sizeHint(), screen}) {
        m.w->resize(size);
        QApplication::processEvents();
        const QRect inside = m.w->rect();
        std::vector<std::pair<QString, QRect>> seen;
        for (QWidget* c : m.w->findChildren<QWidget*>()) {
            const QString name = c->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !c->isVisible())
                continue;
            if (c->window() != m.w) continue;
            const QRect r(c->mapTo(m.w, QPoint(0, 0)), c->size());
            EXPECT_TRUE(inside.contains(r)) << name.toStdString() << " outside the window";
            const QSize least = c->minimumSizeHint();
            if (least.isValid() && !qobject_cast<QMenuBar*>(c)) {
                EXPECT_TRUE(c->width() >= least.width() && c->height() >= least.height())
                    << name.toStdString() << " cut";
            }
            seen.emplace_back(name, r);
        }
        for (std::size_t i = 0; i < seen.size(); ++i)
            for (std::size_t j = i + 1; j < seen.size(); ++j)
                EXPECT_FALSE(seen[i].second.intersects(seen[j].second))
                    << seen[i].first.toStdString() << " overlaps " << seen[j].first.toStdString();
    }
    // The finest jog steps carry smaller captions than the coarse ones.
    auto* fine = m.w->findChild<QPushButton*>(u"YP001"_s);
    auto* coarse = m.w->findChild<QPushButton*>(u"YP1P"_s);
    EXPECT_LT(fine->font().pointSizeF(), coarse->font().pointSizeF());
    for (const char* hidden : {"Label13", "Label14"})
        EXPECT_FALSE(m.w->findChild<QLabel*>(QString::fromUtf8(hidden))->isVisible()) << hidden;
}

// A box whose text is not in force is tinted and says which number stands.
TEST(MainWindow, RecordNumberBoxShowsTextNotInForce) {
    ShownMainWindow m;
    auto* box = m.w->findChild<QLineEdit*>(u"Text3"_s);
    ASSERT_NE(box, nullptr);
    const QColor normal = box->palette().color(QPalette::Base);
    box->selectAll();
    QTest::keyClicks(box, u"abc"_s);
    m.wm.refreshAll();
    EXPECT_EQ(m.t.st.kiroku_no, 1);
    EXPECT_NE(box->palette().color(QPalette::Base), normal);
    EXPECT_TRUE(box->toolTip().contains(u"記録No.は 1 のまま"_s));
    box->clear();
    QTest::keyClicks(box, u"7"_s);
    m.wm.refreshAll();
    EXPECT_EQ(m.t.st.kiroku_no, 7);
    EXPECT_EQ(box->palette().color(QPalette::Base), normal);
    EXPECT_TRUE(box->toolTip().isEmpty());
}

// Closed with its close box, WORKINF keeps its flag: the menu command then
// clears the flag without a window to close, and the next one opens it again.
TEST(MainWindow, WorkInfoMenuAfterTheCloseBox) {
    ShownMainWindow m;
    auto* menu = m.w->findChild<QAction*>(u"WORK_INF_DISP"_s);
    menu->trigger();
    QWidget* wi = m.wm.window(WORKINF::window);
    ASSERT_NE(wi, nullptr);
    ASSERT_TRUE(wi->isVisible());
    wi->close();
    m.wm.refreshAll();
    EXPECT_FALSE(wi->isVisible());
    EXPECT_EQ(m.t.st.WORK_INF_FLG, 1);
    menu->trigger();
    EXPECT_EQ(m.t.st.WORK_INF_FLG, 0);
    EXPECT_FALSE(wi->isVisible());
    menu->trigger();
    EXPECT_EQ(m.t.st.WORK_INF_FLG, 1);
    EXPECT_TRUE(wi->isVisible());
}

// ZONEPM: the strip chart the core draws, the magnification bar and its caption.
TEST(MainWindow, ZoneDifferenceWindowShowsTheStripChart) {
    ShownMainWindow m;
    m.w->findChild<QAction*>(u"zone_diff"_s)->trigger();
    QWidget* z = m.wm.window(ZONEPM::window);
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->isVisible());
    EXPECT_EQ(z->windowTitle(), u"ゾーン輝度差"_s);
    auto* mag = z->findChild<QScrollBar*>(u"Mag"_s);
    ASSERT_NE(mag, nullptr);
    EXPECT_EQ(mag->orientation(), Qt::Vertical);
    EXPECT_EQ(mag->minimum(), 1);
    EXPECT_EQ(mag->maximum(), 10);
    EXPECT_EQ(mag->value(), 10);
    EXPECT_EQ(z->findChild<QLabel*>(u"Label1"_s)->text(), u"倍率"_s);
    QWidget* picture = z->findChild<QWidget*>(u"Picture1"_s);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(209, 105));
    m.t.st.lum_l = 0;
    m.t.st.lum_r = 0;
    StripChartPoint(m.t);
    m.wm.refreshAll();
    EXPECT_EQ(picture->grab().toImage().pixel(100, 50), qRgb(0, 0, 255));
    mag->setValue(1);  // the operator's magnification reaches the chart
    EXPECT_EQ(m.t.ui[ZONEPM::Mag].value, 1);
}

// A menu item that switches something on and off carries a tick bound to what
// it switches: after its own click, after a refused click and after the flag
// changed elsewhere. Items that only open a window or run a command have none.
TEST(MainWindow, SwitchingMenuItemsTickWhatIsOn) {
    ShownMainWindow m;
    Tester& t = m.t;
    const struct {
        const char* item;
        std::function<bool()> on;
    } cases[] = {
        {"CCD_IN", [&] { return t.st.f_stop == 0; }},
        {"CLIP_BORD", [&] { return t.st.C_stop == 0; }},
        {"RF_graph", [&] { return t.ui[MainWindow::Timer1].enabled; }},
        {"border", [&] { return t.st.border_flg != 0; }},
        {"ZONE2", [&] { return t.zones.zone2_flg != 0; }},
        {"IMG_CUT_S", [&] { return t.st.G_CUT_F != 0; }},
        {"XYMENU", [&] { return t.st.disp_xy == 1; }},
        {"zone_diff", [&] { return t.st.disp_kdf != 0; }},
        {"WORK_INF_DISP", [&] { return t.st.WORK_INF_FLG == 1; }},
        {"test_mode_chg", [&] { return t.st.test_mode == 0; }},
        {"CMPO_ONNOFF", [&] { return t.capture.cmp_onoff == 1; }},
    };
    for (const auto& c : cases) {
        auto* a = m.w->findChild<QAction*>(QString::fromUtf8(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        ASSERT_TRUE(a->isCheckable()) << c.item;
        EXPECT_EQ(a->isChecked(), c.on()) << c.item;
        for (int i = 0; i < 2; ++i) {
            const bool before = c.on();
            a->trigger();
            EXPECT_NE(c.on(), before) << c.item;
            EXPECT_EQ(a->isChecked(), c.on()) << c.item << " click " << i;
        }
    }

    // A switch the operator refuses keeps its tick where the flag stands.
    auto* screen = m.w->findChild<QAction*>(u"IMG_CUT_S"_s);
    m.p.op.answers = {false};
    screen->trigger();
    EXPECT_EQ(t.st.G_CUT_F, 0);
    EXPECT_FALSE(screen->isChecked());
    // The border flag changed by something else: the next refresh shows it.
    auto* border = m.w->findChild<QAction*>(u"border"_s);
    t.st.border_flg = border->isChecked() ? 0 : 1;
    m.wm.refreshAll();
    EXPECT_EQ(border->isChecked(), t.st.border_flg == 1);

    for (const char* command : {"AUTOEX", "SAVE_LIST", "IMG_D_XY", "END_PGM"})
        EXPECT_FALSE(m.w->findChild<QAction*>(QString::fromUtf8(command))->isCheckable())
            << command;
}

// The program's windows carry its icon (title bar, task bar, window list), in
// the small and the large sizes, the picture of the desktop entry's icon.
TEST(MainWindow, WindowsShowTheProgramIcon) {
    ShownMainWindow m;
    for (QWidget* w : {m.w, m.wm.build(XYMOVE::window)}) {
        const QIcon icon = w->windowIcon();
        ASSERT_FALSE(icon.isNull()) << w->objectName().toStdString();
        for (int size : {16, 32, 64}) {
            const QImage img = icon.pixmap(size, size).toImage();
            ASSERT_EQ(img.size(), QSize(size, size)) << size;
            // Dark ground at a corner's inside, the lit mirror's bright side
            // right of the centre, the yellow knife at the foot on the left.
            auto at = [&](double x, double y) {
                return img.pixelColor(static_cast<int>(x * size / 64),
                                      static_cast<int>(y * size / 64));
            };
            EXPECT_LT(at(6, 6).lightness(), 40) << size;
            EXPECT_GT(at(48, 24).lightness(), 150) << size;
            EXPECT_EQ(at(10, 57).rgb(), qRgb(255, 255, 0)) << size;
        }
    }
}

namespace {
// Counts the layout requests that reach any widget.
struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};
}  // namespace

// The read-outs that change with every frame keep their size: a new value
// costs the window no new layout. A text wider than a read-out was sized for
// widens it instead of being cut.
TEST(MainWindow, ReadoutsTakeNewValuesWithoutNewLayoutAndWidenForWiderText) {
    ShownMainWindow m;
    // The window as it first settles: until a while passes without a layout
    // request (on a loaded machine the first layouts can take longer).
    LayoutRequests settling;
    qApp->installEventFilter(&settling);
    for (int round = 0; round < 100; ++round) {
        settling.count = 0;
        QTest::qWait(30);
        if (settling.count == 0) break;
    }
    qApp->removeEventFilter(&settling);
    LayoutRequests requests;
    qApp->installEventFilter(&requests);
    using namespace MainWindow;
    const ControlId everyFrame[] = {Label39, Label40, Label12, Label28, Label29,
                                    Label30, Label38, Label6,  Label23, Label15};
    for (int frame = 0; frame < 3; ++frame) {
        for (ControlId label : everyFrame)
            m.t.ui[label].text = QString::number(100.5 + frame * 11.1, 'f', 1);
        m.wm.refreshAll();
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&requests);
    EXPECT_EQ(requests.count, 0);

    auto* slope = m.w->findChild<QLabel*>(u"Label23"_s);
    const int before = slope->width();
    m.t.ui[MainWindow::Label23].text = u"輝度傾（左側）: -12345.67"_s;
    m.wm.refreshAll();
    QCoreApplication::processEvents();
    EXPECT_GT(slope->width(), before);
    EXPECT_GE(slope->contentsRect().width(),
              slope->fontMetrics().horizontalAdvance(u"輝度傾（左側）: -12345.67"_s));
}
