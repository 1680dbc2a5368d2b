#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "app/registry.h"
#include "core/windows/compgf.h"
#include "core/windows/main_window.h"
#include "core/windows/smooth.h"
#include "support/capture_fakes.h"
#include "support/startup_fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

// LYRNEX with its windows, the clipboard's picture as its frame source.
struct WindowedRig {
    FakeClipboard clip;
    StartupRig rig;
    WindowManager wm{rig.t};
    QWidget* w = nullptr;

    explicit WindowedRig(const QImage& pic) {
        clip.pic = pic;
        rig.t.ports.clipboard = &clip;
        registerAllEvents(rig.t);
        registerWindows(wm);
        w = wm.build(MainWindow::window);
    }
    // Start-up, then the windows show what it set.
    bool start() {
        if (!rig.start()) return false;
        wm.refreshAll();
        return true;
    }
};

}  // namespace

// The operator types the data folder, chooses 元画像 and lets the live view
// run: the file holds the clipboard's picture with the mirror circle and the
// zone markers over it, exactly as the image area shows it.
TEST(ImageSaveWindow, MotoGazou_WritesThePictureShownWithItsOverlays) {
    QImage pic(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const int g = 60 + (x + 2 * y) % 120;
            pic.setPixel(x, y, qRgb(g, g, g));
        }
    WindowedRig r(pic);
    ASSERT_TRUE(r.start());
    StartupRig& rig = r.rig;
    QWidget* w = r.w;

    const QString data = rig.folder() + u"/DATA"_s;
    ASSERT_TRUE(QDir().mkpath(data));
    auto* text1 = w->findChild<QLineEdit*>(u"Text1"_s);
    ASSERT_NE(text1, nullptr);
    text1->selectAll();
    QTest::keyClicks(text1, data + u"/M"_s);
    ASSERT_EQ(rig.t.ui[MainWindow::Text1].text, data + u"/M"_s);

    auto* image = w->findChild<QAction*>(u"IMAGE"_s);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->isEnabled());
    image->trigger();

    // The frame timer runs from start-up; the next analysed frame saves.
    const QString file = data + u"/M01_01_ft_P0.00.bmp"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 10000))
        << QDir(data).entryList().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(QFileInfo(file).size(), 77878);
    EXPECT_EQ(w->findChild<QLineEdit*>(u"Text2"_s)->text(), u"02"_s);

    const QImage saved(file);
    ASSERT_EQ(saved.size(), QSize(320, 240));
    QWidget* picture = w->findChild<QWidget*>(u"Picture1"_s);
    ASSERT_NE(picture, nullptr);
    const QImage shown = picture->grab().toImage();
    int overlay = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const int g = qRed(saved.pixel(x, y));
            ASSERT_EQ(g, qRed(shown.pixel(x, y))) << x << "," << y;
            if (g != qRed(pic.pixel(x, y))) ++overlay;
        }
    // The picture itself, and on it the red circle (grey 255) and the cyan
    // zone markers (grey 0) of the mirror at (160, 120), radius 150, zone 140.
    EXPECT_EQ(qRed(saved.pixel(0, 0)), qRed(pic.pixel(0, 0)));
    EXPECT_EQ(qRed(saved.pixel(10, 120)), 255);
    EXPECT_EQ(qRed(saved.pixel(20, 200)), 0);
    EXPECT_EQ(qRed(saved.pixel(300, 200)), 0);
    EXPECT_GT(overlay, 300);
}

// The composite menu shows compgf; with the count of the settings (1 frame,
// single) the next analysed frame completes it and compgf shows that frame in
// grey. The smooth dialog's option buttons set the kind as they are clicked.
TEST(ImageSaveWindow, CompositeMenuShowsCompgfAndSmoothSetsTheKind) {
    QImage pic(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) pic.setPixel(x, y, qRgb((x + y) & 0xFF, 10, 20));
    WindowedRig r(pic);
    ASSERT_TRUE(r.start());
    StartupRig& rig = r.rig;
    WindowManager& wm = r.wm;
    QWidget* w = r.w;

    w->findChild<QAction*>(u"CMPO_ONNOFF"_s)->trigger();
    QWidget* compgf = wm.window(compgf::window);
    ASSERT_NE(compgf, nullptr);
    EXPECT_TRUE(compgf->isVisible());
    EXPECT_EQ(compgf->windowTitle(), u"コンポジット画像"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.t.st.cmp_st == 1; }, 10000));
    EXPECT_EQ(rig.t.capture.cmp_onoff, 0);
    QCoreApplication::processEvents();
    const QImage shown = compgf->findChild<QWidget*>(u"Picture1"_s)->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(320, 240));
    for (auto [x, y] : {std::pair{0, 0}, {319, 239}, {200, 17}}) {
        const int g = (x + y) & 0xFF;
        EXPECT_EQ(shown.pixel(x, y), qRgb(g, g, g)) << x << "," << y;
    }

    w->findChild<QAction*>(u"smoothing"_s)->trigger();
    QWidget* smooth = wm.window(smooth::window);
    ASSERT_NE(smooth, nullptr);
    EXPECT_EQ(smooth->windowTitle(), u"平均化"_s);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(smooth));
    auto* continuous = smooth->findChild<QRadioButton*>(u"Option1"_s);
    ASSERT_NE(continuous, nullptr);
    EXPECT_FALSE(continuous->isChecked());
    // On its round indicator: the button's stretch beyond its caption takes no click.
    QTest::mouseClick(continuous, Qt::LeftButton, {}, QPoint(6, continuous->height() / 2));
    EXPECT_EQ(rig.t.st.cmp_k, 0);
    EXPECT_TRUE(continuous->isChecked());
}
