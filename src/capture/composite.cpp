/*
 * Builds the frame composite: CompositeStep adds each frame's grey levels into cmp_sum, and after
 * cmp_m frames it stores their rounded mean in cmp_last and paints it into compgf's picture.
 * CompositeTick decides at each tick whether a step runs, from cmp_onoff and, in single mode, from
 * cmp_st. A completion sets cmp_st to 1; switching on or pressing 設定 resets it to 0. The smooth
 * dialog edits gc_n, dot_s and cmp_k, and registerCompositeEvents wires the menu items and buttons
 * to these functions through lambdas that hold a reference to the Tester.
 */
#include "capture/composite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/compgf.h"
#include "core/windows/main_window.h"
#include "core/windows/smooth.h"

using namespace Qt::StringLiterals;

const char* const kCompositeCountRefused =
    "画像のコンポジット数は 1～32767 の整数で入力してください。";
const char* const kAveragingLevelRefused =
    "複数画素平均のレベルは整数（１～４）で入力してください。";

namespace {

constexpr int kRows = CompositeSum::kRows;
constexpr int kCols = CompositeSum::kCols;

// A kind other than 0 is a single composite, as the smooth dialog shows it.
bool single(const TesterState& st) { return st.cmp_k != 0; }

void showKind(Tester& t) {
    Form& s = t.ui[smooth::window];
    // Option1 is checked for continuous (cmp_k 0) and Option2 for any other kind.
    s[smooth::Option1].checked = single(t.st) ? 0 : 1;
    s[smooth::Option2].checked = single(t.st) ? 1 : 0;
}

}  // namespace

void CompositeStep(Tester& t) {
    TesterState& st = t.st;
    // A count of 0 marks the start of a new composite, so the sums are cleared only then; a pause
    // leaves them intact.
    if (t.capture.cmp_cnt == 0) t.capture.cmp_sum.clear();
    t.capture.cmp_cnt += 1;
    for (int r = 0; r < kRows; ++r) {
        const QRgb* in = t.frame.line(r);
        double* sum = t.capture.cmp_sum.row(r);
        for (int c = 0; c < kCols; ++c) sum[c] += FrameBuffer::greyOf(in[c]);
    }
    // Example: with cmp_m 4 the fourth frame completes the composite, and a pixel summing 101
    // gives 25.25, which is stored as 25.
    const int m = std::max<int>(1, t.capture.cmp_m);
    if (t.capture.cmp_cnt < m) return;

    // The mean to the nearest grey level, halves to the even one (the
    // current rounding mode of nearbyint).
    st.cmp_last.resize(static_cast<std::size_t>(kRows) * kCols);
    std::uint8_t* out = st.cmp_last.data();
    for (int r = 0; r < kRows; ++r) {
        const double* sum = t.capture.cmp_sum.row(r);
        for (int c = 0; c < kCols; ++c)
            *out++ = static_cast<std::uint8_t>(std::nearbyint(sum[c] / m));
    }
    PaintComposite(t);
    t.capture.cmp_cnt = 0;
    // cmp_st 1 makes CompositeTick skip further steps in single mode, and single mode also
    // switches the composite off here.
    st.cmp_st = 1;
    if (single(st)) t.capture.cmp_onoff = 0;
    t.capture.cmp_ms = static_cast<std::int16_t>(m);
}

void CompositeTick(Tester& t) {
    const TesterState& st = t.st;
    if (t.capture.cmp_onoff != 1) return;
    if (single(st) && st.cmp_st != 0) return;
    CompositeStep(t);
}

void PaintComposite(Tester& t) { paintGrey(t.st.cmp_last, t.st.cmp_picture); }

void CMPO_ONNOFF_Click(Tester& t) {
    TesterState& st = t.st;
    if (t.capture.cmp_onoff == 1) {
        t.capture.cmp_onoff = 0;  // cmp_cnt and cmp_sum stay: switching on again continues
        return;
    }
    t.capture.cmp_onoff = 1;
    // cmp_st 0 lets a single-mode composite run again; compgf is shown so the next completed mean
    // appears there.
    st.cmp_st = 0;
    t.ui[compgf::window].shown = true;
}

void OpenSmoothDialog(Tester& t) {
    Form& s = t.ui[smooth::window];
    s[smooth::Text1].text = QString::number(t.st.gc_n);
    s[smooth::Text4].text = QString::number(t.st.dot_s);
    showKind(t);
    s.shown = true;
}

void SmoothKind(Tester& t, int kind) {
    t.st.cmp_k = static_cast<std::int16_t>(kind);
    showKind(t);
}

void SmoothSet(Tester& t) {
    Form& s = t.ui[smooth::window];
    // Both numbers are checked before anything changes: a count below 1 would
    // divide by nothing, and the boxes take whole numbers only.
    const auto count =
        wholeNumberIn(s[smooth::Text1].text, 1, std::numeric_limits<std::int16_t>::max());
    if (!count) {
        t.ports.op.message(QString::fromUtf8(kCompositeCountRefused), Operator::Icon::Warning);
        return;
    }
    // Any 16-bit level is accepted here; SampleProfile averages 5, 11 or 15 pixels for levels 2, 3
    // and 4, and a single pixel for every other value.
    const auto level =
        wholeNumberIn(s[smooth::Text4].text, std::numeric_limits<std::int16_t>::min(),
                      std::numeric_limits<std::int16_t>::max());
    if (!level) {
        t.ports.op.message(QString::fromUtf8(kAveragingLevelRefused), Operator::Icon::Warning);
        return;
    }
    TesterState& st = t.st;
    // gc_n is both the saved setting and the live count cmp_m, so the new count applies to the
    // composite already under way.
    st.gc_n = static_cast<std::int16_t>(*count);
    t.capture.cmp_m = st.gc_n;
    t.capture.cmp_ms = t.capture.cmp_m;
    st.dot_s = static_cast<std::int16_t>(*level);
    st.cmp_st = 0;  // cmp_cnt stays: a lower count completes at the next step
}

void registerCompositeEvents(Tester& t) {
    t.ui[compgf::window].caption = u"コンポジット画像"_s;
    Form& s = t.ui[smooth::window];
    s.caption = u"平均化"_s;
    s[smooth::Label1].text = u"画像のコンポジット数"_s;
    s[smooth::Frame1].text = u"コンポジット"_s;
    s[smooth::Label2].text = u"コンポジット種類"_s;
    s[smooth::Option1].text = u"連続"_s;
    s[smooth::Option2].text = u"単発"_s;
    s[smooth::Label3].text =
        u"複数画素平均のレベル（１～４）\n1 ： 画素平均なし\n2 ： Y方向５ドット\n"
        "3 ： XY方向に１１ドット\n4 ： XY方向に１５ドット"_s;
    s[smooth::Command1].text = u"設定"_s;
    s[smooth::Command2].text = u"閉じる"_s;

    auto& ev = t.events;
    // Each handler captures t by reference, so the Tester must outlive the registered events.
    ev.on(MainWindow::CMPO_ONNOFF, Event::Click, [&t] { CMPO_ONNOFF_Click(t); });
    ev.on(MainWindow::smoothing, Event::Click, [&t] { OpenSmoothDialog(t); });
    ev.on(smooth::Option1, Event::Click, [&t] { SmoothKind(t, 0); });
    ev.on(smooth::Option2, Event::Click, [&t] { SmoothKind(t, 1); });
    ev.on(smooth::Command1, Event::Click, [&t] { SmoothSet(t); });
    ev.on(smooth::Command2, Event::Click, [&t] { t.ui[smooth::window].shown = false; });
    // Closing compgf loses its picture; the next completion paints it again.
    ev.on(compgf::window, Event::Close, [&t] {
        t.ui[compgf::window].shown = false;
        t.st.cmp_picture = QImage();
    });
}
