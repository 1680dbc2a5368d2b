/*
 * Tests for the frame composite, a per-pixel average of cmp_m camera frames built one
 * CompositeTick at a time and shown in the compgf window. The fixture paints 320 x 240 frames
 * whose red channel carries the grey level. It switches the composite on through a CMPO_ONNOFF
 * click with a frame count and a kind, then reads back cmp_last and the shown picture. cmp_cnt
 * counts the frames added, cmp_sum holds the per-pixel sums, cmp_st becomes 1 when a composite
 * completes, and cmp_ms records the count used. Kind 0 keeps running, kind 1 switches off after
 * one composite, and the smoothing dialog edits the count and refuses numbers it cannot use.
 */
#include "capture/composite.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "app/registry.h"
#include "capture/capture_startup.h"
#include "capture/frame_tick.h"
#include "core/windows/compgf.h"
#include "core/windows/main_window.h"
#include "core/windows/smooth.h"
#include "support/fakes.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

struct Composite : ::testing::Test {
    FakePorts p;
    Tester t{p.ports()};
    Composite() { registerAllEvents(t); }

    // A camera frame whose grey level at (x, y) is g(x, y); the graph band
    // below it is left as it was.
    void frame(const std::function<int(int, int)>& g) {
        QImage img(320, 240, QImage::Format_RGB32);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const int v = g(x, y);
                img.setPixel(x, y, qRgb(v, 255 - v, 7));  // only red is the grey level
            }
        // Drawing at (0, 0) replaces only the frame's top 320 x 240 area.
        t.frame.draw(0, 0, img);
    }
    void flat(int v) {
        frame([v](int, int) { return v; });
    }
    // Count and kind are set before the click so the switch starts with them. The assert checks
    // that the click switched the composite on, not off.
    void on(int frames, int kind) {
        t.capture.cmp_m = static_cast<std::int16_t>(frames);
        t.st.cmp_k = static_cast<std::int16_t>(kind);
        t.events.fire(MainWindow::CMPO_ONNOFF, Event::Click);
        ASSERT_EQ(t.capture.cmp_onoff, 1);
    }
    // cmp_last is row-major with 320 values per row, and at() throws on an index out of range.
    int last(int x, int y) const { return t.st.cmp_last.at(static_cast<std::size_t>(y * 320 + x)); }
    // The picture is read on its red channel. The first test shows that all three channels are
    // equal.
    int shown(int x, int y) const { return qRed(t.st.cmp_picture.pixel(x, y)); }
    Form& smooth() { return t.ui[smooth::window]; }
};

}  // namespace

// With one frame per composite every tick completes, so cmp_cnt returns to 0 and cmp_last equals
// the frame.
TEST_F(Composite, OneFramePerComposite_EveryStepCompletesTheCurrentFrame) {
    on(1, 0);
    EXPECT_TRUE(t.ui[compgf::window].shown);
    for (int v : {17, 200}) {
        // Masking with 0xFF keeps every level in 0..255 while varying it across the image.
        frame([v](int x, int y) { return (v + x + y) & 0xFF; });
        CompositeTick(t);
        EXPECT_EQ(t.st.cmp_st, 1);
        EXPECT_EQ(t.capture.cmp_cnt, 0);
        EXPECT_EQ(t.capture.cmp_ms, 1);
        EXPECT_EQ(t.capture.cmp_onoff, 1);
        for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}, {123, 45}}) {
            EXPECT_EQ(last(x, y), (v + x + y) & 0xFF);
            // The picture shows the composite as grey, with red, green and blue equal.
            EXPECT_EQ(t.st.cmp_picture.pixel(x, y), qRgb(last(x, y), last(x, y), last(x, y)));
        }
    }
}

TEST_F(Composite, MeanRoundsHalvesToTheEvenGreyLevel) {
    on(2, 0);
    // Pairs of frames per column: (0,1) -> 0.5 -> 0, (1,2) -> 1.5 -> 2,
    // (2,3) -> 2.5 -> 2, (3,3) -> 3, (254,255) -> 254.5 -> 254.
    const int a[] = {0, 1, 2, 3, 254};
    const int b[] = {1, 2, 3, 3, 255};
    const int want[] = {0, 2, 2, 3, 254};
    frame([&](int x, int) { return a[x % 5]; });
    CompositeTick(t);
    // After one of two frames the composite is not yet complete.
    EXPECT_EQ(t.st.cmp_st, 0);
    frame([&](int x, int) { return b[x % 5]; });
    CompositeTick(t);
    ASSERT_EQ(t.st.cmp_st, 1);
    // Row 100 is arbitrary: column x takes case x % 5.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(last(x, 100), want[x]) << x;
    EXPECT_EQ(t.capture.cmp_sum(100, 4), 509.0);  // the sum stays until the next composite begins
}

// Switching off keeps cmp_cnt and cmp_sum. Switching on again resumes, so 10, 20 and 30, then 40
// and 50, sum to 150 over five frames.
TEST_F(Composite, SwitchedOffAfterThreeOfFive_ContinuesWhereItStopped) {
    on(5, 0);
    for (int v : {10, 20, 30}) {
        flat(v);
        CompositeTick(t);
    }
    t.events.fire(MainWindow::CMPO_ONNOFF, Event::Click);
    EXPECT_EQ(t.capture.cmp_onoff, 0);
    flat(250);
    // The 250 frame is not added: the count stays 3 and the sum stays 60 (10 + 20 + 30).
    CompositeTick(t);  // off: not added
    EXPECT_EQ(t.capture.cmp_cnt, 3);
    EXPECT_EQ(t.capture.cmp_sum(7, 7), 60.0);

    t.events.fire(MainWindow::CMPO_ONNOFF, Event::Click);
    // Switching back on clears cmp_st, the completed flag.
    EXPECT_EQ(t.st.cmp_st, 0);
    flat(40);
    CompositeTick(t);
    EXPECT_EQ(t.st.cmp_st, 0);
    flat(50);
    CompositeTick(t);
    EXPECT_EQ(t.st.cmp_st, 1);
    EXPECT_EQ(t.capture.cmp_sum(7, 7), 150.0);
    // 150 / 5 = 30.
    EXPECT_EQ(last(7, 7), 30);
    EXPECT_EQ(t.capture.cmp_ms, 5);
}

TEST_F(Composite, SingleMode_SwitchesItselfOffAndStartsAnewWhenSwitchedOn) {
    on(2, 1);
    flat(100);
    CompositeTick(t);
    flat(110);
    CompositeTick(t);
    EXPECT_EQ(t.st.cmp_st, 1);
    EXPECT_EQ(t.capture.cmp_onoff, 0);
    // (100 + 110) / 2 = 105.
    EXPECT_EQ(shown(5, 5), 105);

    flat(0);
    CompositeTick(t);  // off: the finished composite stays
    EXPECT_EQ(t.capture.cmp_cnt, 0);
    EXPECT_EQ(shown(5, 5), 105);

    // Switching on after a single composite clears the sum. 20 and then 30 average to 25, and the
    // mode switches off again.
    t.events.fire(MainWindow::CMPO_ONNOFF, Event::Click);
    EXPECT_EQ(t.capture.cmp_onoff, 1);
    EXPECT_EQ(t.st.cmp_st, 0);
    flat(20);
    CompositeTick(t);
    EXPECT_EQ(t.capture.cmp_cnt, 1);
    EXPECT_EQ(t.capture.cmp_sum(5, 5), 20.0);  // a new sum: the old one was cleared
    flat(30);
    CompositeTick(t);
    EXPECT_EQ(last(5, 5), 25);
    EXPECT_EQ(t.capture.cmp_onoff, 0);
}

// With count 3 over seven frames, composites complete at frames 3 and 6. Frame 7 begins the next
// one, so cmp_cnt ends at 1 and cmp_last holds (40 + 50 + 60) / 3.
TEST_F(Composite, ContinuousMode_CompletesEveryCountAndStaysOn) {
    on(3, 0);
    for (int i = 1; i <= 7; ++i) {
        flat(i * 10);
        CompositeTick(t);
        EXPECT_EQ(t.st.cmp_st, i >= 3 ? 1 : 0) << i;
    }
    EXPECT_EQ(t.capture.cmp_onoff, 1);
    EXPECT_EQ(t.capture.cmp_cnt, 1);
    EXPECT_EQ(last(0, 0), 50);  // frames 4 to 6
}

TEST_F(Composite, LoweringTheCountBelowTheFramesAdded_CompletesAtTheNextStep) {
    on(5, 0);
    for (int v : {30, 60, 90}) {
        flat(v);
        CompositeTick(t);
    }
    // The smoothing dialog's Command1 applies the new count, 2. It does not complete the three
    // frames already added.
    t.events.fire(MainWindow::smoothing, Event::Click);
    smooth()[smooth::Text1].text = u"2"_s;
    t.events.fire(smooth::Command1, Event::Click);
    EXPECT_EQ(t.capture.cmp_cnt, 3);
    EXPECT_EQ(t.capture.cmp_m, 2);
    EXPECT_EQ(t.st.cmp_st, 0);
    flat(120);
    // The next tick adds 120 to make 300, which reaches the new count and divides by it.
    CompositeTick(t);
    EXPECT_EQ(t.st.cmp_st, 1);
    EXPECT_EQ(last(9, 9), 150);  // 300 / 2
    EXPECT_EQ(t.capture.cmp_ms, 2);
}

TEST_F(Composite, SmoothDialog_ShowsTheSettingsAndTheKindActsAtOnce) {
    t.st.gc_n = 4;
    t.st.dot_s = 3;
    t.st.cmp_k = 1;
    t.events.fire(MainWindow::smoothing, Event::Click);
    EXPECT_TRUE(smooth().shown);
    EXPECT_EQ(smooth().caption, u"平均化"_s);
    EXPECT_EQ(smooth()[smooth::Text1].text, u"4"_s);
    EXPECT_EQ(smooth()[smooth::Text4].text, u"3"_s);
    // Kind 1 checks Option2 and kind 0 checks Option1. Clicking an option sets cmp_k at once,
    // without Command1.
    EXPECT_EQ(smooth()[smooth::Option2].checked, 1);
    EXPECT_EQ(smooth()[smooth::Option1].checked, 0);

    t.events.fire(smooth::Option1, Event::Click);
    EXPECT_EQ(t.st.cmp_k, 0);
    t.events.fire(smooth::Option2, Event::Click);
    EXPECT_EQ(t.st.cmp_k, 1);

    // Applying sets gc_n, cmp_m and cmp_ms to the count, sets dot_s and clears cmp_st, but keeps
    // cmp_cnt at 2.
    t.capture.cmp_cnt = 2;
    t.st.cmp_st = 1;
    smooth()[smooth::Text1].text = u"8"_s;
    smooth()[smooth::Text4].text = u"2"_s;
    t.events.fire(smooth::Command1, Event::Click);
    EXPECT_EQ(t.st.gc_n, 8);
    EXPECT_EQ(t.capture.cmp_m, 8);
    EXPECT_EQ(t.capture.cmp_ms, 8);
    EXPECT_EQ(t.st.dot_s, 2);
    EXPECT_EQ(t.st.cmp_st, 0);
    EXPECT_EQ(t.capture.cmp_cnt, 2);
    EXPECT_TRUE(p.op.shown.empty());

    t.events.fire(smooth::Command2, Event::Click);
    EXPECT_FALSE(smooth().shown);
}

// Numbers the composite cannot use are refused as a whole: nothing changes.
TEST_F(Composite, SmoothDialog_RefusesCountsBelowOneAndTextsThatAreNoWholeNumbers) {
    // Each case pairs a count text and a level text with the one message expected.
    const struct {
        const char* count;
        const char* level;
        const char* message;
    } cases[] = {{"0", "1", kCompositeCountRefused},   {"-3", "1", kCompositeCountRefused},
                 {"2.5", "1", kCompositeCountRefused}, {"abc", "1", kCompositeCountRefused},
                 {"", "1", kCompositeCountRefused},    {"40000", "1", kCompositeCountRefused},
                 {"3", "x", kAveragingLevelRefused},   {"3", "", kAveragingLevelRefused}};
    // The dialog is opened once; each case writes new texts and applies them.
    t.events.fire(MainWindow::smoothing, Event::Click);
    for (const auto& c : cases) {
        // The values are reset before each case, so a change made by any case would show in the
        // checks.
        t.st.gc_n = t.capture.cmp_m = t.capture.cmp_ms = 6;
        t.st.dot_s = 4;
        t.st.cmp_st = 1;
        p.op.clear();
        smooth()[smooth::Text1].text = QString::fromUtf8(c.count);
        smooth()[smooth::Text4].text = QString::fromUtf8(c.level);
        t.events.fire(smooth::Command1, Event::Click);
        EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(c.message)})
            << c.count << " " << c.level;
        EXPECT_EQ(t.st.gc_n, 6);
        EXPECT_EQ(t.capture.cmp_m, 6);
        EXPECT_EQ(t.st.dot_s, 4);
        EXPECT_EQ(t.st.cmp_st, 1);
    }
}

TEST_F(Composite, StartUpCountsTheSettingsFrames_AndABadCountCompletesEveryFrame) {
    t.st.gc_n = 4;
    t.capture.cmp_cnt = 3;
    t.capture.cmp_onoff = 1;
    // Startup copies gc_n into cmp_m and clears cmp_cnt and cmp_onoff.
    StartupFrameState(t);
    EXPECT_EQ(t.capture.cmp_m, 4);
    EXPECT_EQ(t.capture.cmp_cnt, 0);
    EXPECT_EQ(t.capture.cmp_onoff, 0);

    // A hand-edited settings file may hold 0 frames: nothing is divided by it.
    t.st.gc_n = 0;
    StartupFrameState(t);
    // With a count of 0 the tick completes at once with the frame itself and records cmp_ms as 1.
    on(0, 0);
    flat(77);
    CompositeTick(t);
    EXPECT_EQ(t.st.cmp_st, 1);
    EXPECT_EQ(last(1, 1), 77);
    EXPECT_EQ(t.capture.cmp_ms, 1);
}

// The analysed frame is added as it came, before this frame's mirror circle
// is drawn over it.
TEST_F(Composite, ZoneAnalysisAddsTheFrameBeforeItsOverlays) {
    // These two calls turn on the mirror border, which border_flg confirms.
    SetupMirrorBars(t);
    ResetZoneTable(t);
    ASSERT_EQ(t.st.border_flg, 1);
    on(1, 0);
    flat(60);
    t.st.f_stop = t.st.C_stop = 1;  // the frame stays as the test painted it
    // Check1 turns on the zone analysis inside FrameTick.
    t.ui[MainWindow::Check1].checked = 1;
    FrameTick(t);
    EXPECT_EQ(t.st.cmp_st, 1);
    // The circle's leftmost point on row y0 is at x0 - r, and the assert keeps it inside the
    // image.
    const int x0 = t.ui[MainWindow::Xmirr].value, y0 = t.ui[MainWindow::Ymirr].value;
    const int r = t.ui[MainWindow::Rad].value;
    ASSERT_GE(x0 - r, 0);
    EXPECT_EQ(t.frame.grey(x0 - r, y0), 255);  // the circle is on the picture
    EXPECT_EQ(last(x0 - r, y0), 60);           // and not in the composite
}

// Closing compgf releases its picture but keeps cmp_st.
TEST_F(Composite, ClosingCompgfLosesItsPicture) {
    on(1, 0);
    flat(9);
    CompositeTick(t);
    ASSERT_FALSE(t.st.cmp_picture.isNull());
    t.events.fire(compgf::window, Event::Close);
    EXPECT_FALSE(t.ui[compgf::window].shown);
    EXPECT_TRUE(t.st.cmp_picture.isNull());
    EXPECT_EQ(t.st.cmp_st, 1);  // the composite itself stays for saving and showing
}
