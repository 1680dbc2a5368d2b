/*
 * Unit tests for where a captured frame comes from and for the camera device dialogs, run against
 * fake ports. ClipboardFixture puts the offscreen platform's real clipboard and a FakeCamera into
 * the ports, so AcquireFrame can be checked against both; a camera frame, when there is one, is
 * used before the clipboard. The CaptureDevicesTest cases drive ListCaptureDevices and the
 * registered events of the main, image-size and image-quality windows. They then read back what
 * landed in the form controls, the state fields and the fake camera. A last test checks how
 * ProcMemoryGauge parses a memory report.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "app/registry.h"
#include "capture/capture_devices.h"
#include "capture/frame_sources.h"
#include "core/windows/main_window.h"
#include "core/windows/videoqual.h"
#include "core/windows/videosize.h"
#include "platform/qt_frame_sources.h"
#include "platform/v4l2_capture.h"
#include "support/capture_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Builds a picture of one colour in 32-bit RGB, used both as clipboard content and as a camera
// frame.
QImage solid(int w, int h, QRgb c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// The real desktop clipboard of the offscreen platform, with a fake camera.
struct ClipboardFixture : ::testing::Test {
    FakePorts p;
    FakeCamera camera;
    QtClipboardPicture clipboard;
    Tester t{ports()};
    // Starts from the fake ports and swaps in this fixture's camera and clipboard; t calls this in
    // its initialiser, which works only because p, camera and clipboard are declared above t and
    // so are already constructed.
    Ports ports() {
        Ports ps = p.ports();
        ps.camera = &camera;
        ps.clipboard = &clipboard;
        return ps;
    }
    ClipboardFixture() {
        registerAllEvents(t);
        // Start with the camera path off and the clipboard path on, and clear the clipboard so no
        // picture from an earlier test leaks in.
        t.st.G_CUT_F = 0;
        t.st.C_stop = 0;
        t.st.f_stop = 1;
        QGuiApplication::clipboard()->clear();
    }
};

}  // namespace

TEST_F(ClipboardFixture, DesktopPicture_FillsTheAreaFromItsCorner_RestBlack) {
    t.frame.image().fill(qRgb(50, 50, 50));
    QGuiApplication::clipboard()->setImage(solid(100, 80, qRgb(200, 10, 20)));
    AcquireFrame(t);
    // The packed colour holds red in the low byte, then green, then blue: 200 + 2560 + 1310720 =
    // 1313480 for the pixel (200, 10, 20).
    EXPECT_EQ(t.frame.color(0, 0), 200 + 256 * 10 + 65536 * 20);
    // (99, 79) is the last pixel of the 100 x 80 picture and still carries it; (100, 0) and (0,
    // 300) lie outside it and must have gone from grey 50 to black.
    EXPECT_EQ(t.frame.grey(99, 79), 200);
    EXPECT_EQ(t.frame.grey(100, 0), 0);
    EXPECT_EQ(t.frame.grey(0, 300), 0);
}

TEST_F(ClipboardFixture, NoPictureOnTheClipboard_BlacksTheArea) {
    t.frame.image().fill(qRgb(50, 50, 50));
    // Text on the clipboard counts as no picture, so the whole area, out to (319, 430), is blacked
    // rather than left at 50.
    QGuiApplication::clipboard()->setText(u"not a picture"_s);
    AcquireFrame(t);
    EXPECT_EQ(t.frame.grey(10, 10), 0);
    EXPECT_EQ(t.frame.grey(319, 430), 0);
}

TEST_F(ClipboardFixture, CameraFrame_IsShown_AndTheDesktopClipboardKeepsWhatTheOperatorCopied) {
    camera.names = {u"Cam"_s};
    camera.frame = solid(320, 240, qRgb(90, 0, 0));
    // With f_stop cleared and one device named, the camera path runs; its frame wins, and taking
    // it must neither replace the operator's clipboard text nor put an image there.
    t.st.f_stop = 0;
    QGuiApplication::clipboard()->setText(u"operator's text"_s);
    AcquireFrame(t);
    EXPECT_EQ(t.frame.grey(5, 5), 90);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"operator's text"_s);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());

    // A camera that has no frame yet leaves the step to the desktop clipboard.
    camera.frame.reset();
    QGuiApplication::clipboard()->setImage(solid(10, 10, qRgb(33, 0, 0)));
    AcquireFrame(t);
    EXPECT_EQ(t.frame.grey(5, 5), 33);
}

TEST_F(ClipboardFixture, CameraAndClipboardOff_LeaveTheFrameAlone_AndReleaseTheCamera) {
    camera.names = {u"Cam"_s};
    camera.frame = solid(320, 240, qRgb(90, 0, 0));
    // With both stop flags set, the frame keeps its earlier fill, the camera is never asked for a
    // frame, and it is stopped at least once.
    t.st.f_stop = 1;
    t.st.C_stop = 1;
    t.frame.image().fill(qRgb(61, 0, 0));
    AcquireFrame(t);
    EXPECT_EQ(t.frame.grey(5, 5), 61);
    EXPECT_EQ(camera.frameCalls, 0);
    EXPECT_GE(camera.stops, 1);
}

TEST_F(ClipboardFixture, CameraWithoutDevices_IsNotAskedForAFrame) {
    // An empty names list means no device, so even with f_stop cleared no frame is requested.
    t.st.f_stop = 0;
    AcquireFrame(t);
    EXPECT_EQ(camera.frameCalls, 0);
}

TEST(CaptureDevicesTest, NoCameraOnThisMachine_ListsNoDevices) {
    QTemporaryDir dir;  // an empty /dev, and one with a node that is no camera
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(u"video0"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // /dev is tried first and skipped on a machine that really has a camera; the temporary folder
    // holds only a plain file named video0, which must not be counted as a device.
    for (const QString& devDir : {u"/dev"_s, dir.path()}) {
        FakePorts p;
        V4l2Capture camera(devDir);
        if (devDir == QLatin1String("/dev") && camera.count() > 0)
            continue;  // a machine with a camera
        Ports ports = p.ports();
        ports.camera = &camera;
        Tester t(ports);
        // A saved index of 2 that no device backs must come back as 0, with the combo showing the
        // single No Devices entry and the capture object offering no frame, sizes or settings.
        t.st.dev_idx = 2;
        ListCaptureDevices(t);
        EXPECT_EQ(t.ui[MainWindow::Combo1].items, QStringList{u"No Devices"_s})
            << devDir.toStdString();
        EXPECT_EQ(t.ui[MainWindow::Combo1].listIndex, 0);
        EXPECT_EQ(t.st.dev_idx, 0);
        EXPECT_FALSE(camera.currentFrame().has_value());
        EXPECT_TRUE(camera.frameSizes().empty());
        EXPECT_TRUE(camera.settings().empty());
    }
}

TEST(CaptureDevicesTest, Listing_SelectsTheSavedDeviceWhenItExists_AndSetsThePreviewRate) {
    struct Case {
        int saved;
        int selected;
    };
    // With two devices only 0 and 1 are valid: a saved 1 is kept, 2 and -1 fall back to 0, and a
    // saved 0 also moves the camera off the index 1 it started on.
    for (Case c : {Case{1, 1}, Case{2, 0}, Case{-1, 0}, Case{0, 0}}) {
        CaptureFakePorts p;
        Tester t(p.ports());
        p.camera.names = {u"Cam A"_s, u"Cam B"_s};
        p.camera.idx = 1;
        t.st.dev_idx = static_cast<std::int16_t>(c.saved);
        t.st.pv_rate = 15;
        ListCaptureDevices(t);
        EXPECT_EQ(t.ui[MainWindow::Combo1].items, p.camera.names);
        EXPECT_EQ(t.ui[MainWindow::Combo1].listIndex, c.selected) << c.saved;
        EXPECT_EQ(t.st.dev_idx, c.selected);
        EXPECT_EQ(p.camera.idx, c.selected);
        // The listing also hands pv_rate to the camera as its rate and rescans the devices exactly
        // once.
        EXPECT_EQ(p.camera.fps, 15);
        EXPECT_EQ(p.camera.rescans, 1);
    }
}

TEST(CaptureDevicesTest, ChoosingInCombo1_ReadsTheIndexBackFromTheCamera) {
    CaptureFakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    p.camera.names = {u"A"_s, u"B"_s};
    t.ui[MainWindow::Combo1].listIndex = 1;
    // A click on Combo1 passes the chosen index to the camera, and dev_idx takes the index the
    // camera reports back, not the one asked for.
    t.events.fire(MainWindow::Combo1, Event::Click);
    EXPECT_EQ(t.st.dev_idx, 1);
    t.ui[MainWindow::Combo1].listIndex = 5;  // the camera refuses it and stays on B
    t.events.fire(MainWindow::Combo1, Event::Click);
    EXPECT_EQ(t.st.dev_idx, 1);
}

TEST(CaptureDevicesTest, ImageSizeDialog_ListsTheDeviceSizes_AndAppliesTheChosenOne) {
    CaptureFakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    p.camera.names = {u"Cam"_s};
    p.camera.sizes = {QSize(320, 240), QSize(640, 480)};
    p.camera.size = QSize(640, 480);
    t.events.fire(MainWindow::CAPSIZE, Event::Click);
    Form& f = t.ui[VIDEOSIZE::window];
    EXPECT_TRUE(f.shown);
    // Sizes are listed as width x height, and the camera's current 640 x 480 is preselected at
    // index 1; applying index 0 sets the camera and shows the new size in Label2.
    EXPECT_EQ(f[VIDEOSIZE::Combo1].items, (QStringList{u"320 x 240"_s, u"640 x 480"_s}));
    EXPECT_EQ(f[VIDEOSIZE::Combo1].listIndex, 1);
    f[VIDEOSIZE::Combo1].listIndex = 0;
    t.events.fire(VIDEOSIZE::Command1, Event::Click);
    EXPECT_EQ(p.camera.size, QSize(320, 240));
    EXPECT_EQ(f[VIDEOSIZE::Label2].text, u"320 x 240"_s);

    // When the camera refuses a size, exactly one operator message is shown.
    p.camera.acceptSize = false;
    f[VIDEOSIZE::Combo1].listIndex = 1;
    t.events.fire(VIDEOSIZE::Command1, Event::Click);
    EXPECT_EQ(p.op.shown.size(), 1u);
}

TEST(CaptureDevicesTest, ImageQualityDialog_ShowsTheSettings_AndSetsThemAsTheBarMoves) {
    CaptureFakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    p.camera.names = {u"Cam"_s};
    p.camera.controls = {{1, u"Brightness"_s, 0, 255, 128}, {2, u"Gain"_s, 0, 100, 10}};
    t.events.fire(MainWindow::CCD_AJ, Event::Click);
    Form& f = t.ui[VIDEOQUAL::window];
    EXPECT_TRUE(f.shown);
    // The second control's name goes to Name2, and the first control's maximum and value go to
    // Ctl1; with only two controls, Ctl3 stays hidden.
    EXPECT_EQ(f[VIDEOQUAL::Name2].text, u"Gain"_s);
    EXPECT_EQ(f[VIDEOQUAL::Ctl1].max, 255);
    EXPECT_EQ(f[VIDEOQUAL::Ctl1].value, 128);
    EXPECT_FALSE(f[VIDEOQUAL::Ctl3].visible);
    f[VIDEOQUAL::Ctl2].value = 42;
    // A Change event on Ctl2 writes its value to the second camera control, matched by position,
    // and echoes it in Val2.
    t.events.fire(VIDEOQUAL::Ctl2, Event::Change);
    EXPECT_EQ(p.camera.controls[1].value, 42);
    EXPECT_EQ(f[VIDEOQUAL::Val2].text, u"42"_s);
}

TEST(CaptureDevicesTest, CameraDialogs_StayClosedInScreenGrabMode) {
    CaptureFakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    // With G_CUT_F set, none of the three commands opens a camera dialog, including IMAGE__AJST,
    // which otherwise opens the quality window.
    t.st.G_CUT_F = 1;
    for (ControlId cmd : {MainWindow::CAPSIZE, MainWindow::IMAGE__AJST, MainWindow::CCD_AJ})
        t.events.fire(cmd, Event::Click);
    EXPECT_FALSE(t.ui[VIDEOSIZE::window].shown);
    EXPECT_FALSE(t.ui[VIDEOQUAL::window].shown);
}

TEST(MemoryGaugeTest, ReadsMemAvailableInBytes) {
    // MemAvailable is given in kB and returned in bytes, so 2048 kB gives 2048 * 1024 = 2097152; a
    // missing line or a value that is not a number gives no value.
    EXPECT_EQ(ProcMemoryGauge::parseMemAvailable("MemTotal: 100 kB\nMemAvailable:    2048 kB\n"),
              std::optional<qint64>(2048 * 1024));
    EXPECT_EQ(ProcMemoryGauge::parseMemAvailable("MemTotal: 100 kB\n"), std::nullopt);
    EXPECT_EQ(ProcMemoryGauge::parseMemAvailable("MemAvailable: lots\n"), std::nullopt);
    // The gauge itself must produce a reading on the machine running the test.
    EXPECT_TRUE(ProcMemoryGauge().freeBytes().has_value());
}
