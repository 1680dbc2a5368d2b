/*
 * Sweeps the knife down along Y over the range the theory gives for the mirror's radii and finds,
 * for each pixel radius, the Y where its profile difference crosses zero. scanStart checks the
 * settings and pauses Timer1, then runScan holds a ScanLock while it moves and reads. Each step's
 * frames are averaged into a difference per radius (prof_raw at +p less prof_raw at -p). After the
 * sweep, crossingTable hands each radius's column to fitCrossing. The resulting ScanTable is
 * appended to s.scans, shown, and written to the _SCAN.TXT file.
 */
#include "measure/scan.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "capture/capture_commands.h"
#include "core/numfmt.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "export/data_folder.h"
#include "export/scan_file.h"
#include "export/text_file.h"
#include "graphs/graph_events.h"
#include "measure/auto_dialog.h"
#include "measure/fresh_frames.h"
#include "measure/records.h"
#include "platform/clock.h"
#include "stage/jog.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

namespace {

// The window's share of the largest difference: beyond it the light of one
// side begins to saturate and the difference is no longer straight in Y.
constexpr double kLinearShare = 0.6;
// A crossing's fit takes at least kMinSide and at most kMaxSide readings on each side of the sign
// change.
constexpr int kMinSide = 2;
constexpr int kMaxSide = 25;
// The radii of the sweep, shares of the mirror's radius.
constexpr double kInnerShare = 0.05;
constexpr double kOuterShare = 0.97;
// The largest single jog, in thousandths of a millimetre.
constexpr int kLargestJog = 30000;

}  // namespace

std::optional<Crossing> fitCrossing(const std::vector<double>& y, const std::vector<double>& d) {
    const int n = static_cast<int>(std::min(y.size(), d.size()));
    // Fewer than four readings cannot give two on each side.
    if (n < 2 * kMinSide) return std::nullopt;
    // The difference smoothed over three readings, for finding the crossing
    // only: the fit takes the readings themselves.
    std::vector<double> s(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // At either end the mean is over two readings, not three.
        const int lo = std::max(0, k - 1), hi = std::min(n - 1, k + 1);
        double sum = 0;
        for (int j = lo; j <= hi; ++j) sum += d[static_cast<std::size_t>(j)];
        s[static_cast<std::size_t>(k)] = sum / (hi - lo + 1);
    }
    // Each sign change between readings k and k + 1; the one whose difference
    // falls most steeply in Y (three readings each side) is the crossing. A
    // change the other way round is a rise: noise, or a null seen backwards.
    int best = -1;
    double bestFall = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const double a = s[static_cast<std::size_t>(k)], b = s[static_cast<std::size_t>(k + 1)];
        // A zero counts with the positive side, so 0 followed by a negative value is a change.
        if ((a < 0) == (b < 0)) continue;
        // The window is k-2 to k+3, up to six readings, centred on the gap between k and k+1, and
        // clipped at the ends.
        const int lo = std::max(0, k - 2), hi = std::min(n - 1, k + 3);
        double sy = 0, sd = 0;
        for (int j = lo; j <= hi; ++j) {
            sy += y[static_cast<std::size_t>(j)];
            sd += d[static_cast<std::size_t>(j)];
        }
        const double my = sy / (hi - lo + 1), md = sd / (hi - lo + 1);
        double sxy = 0, sxx = 0;
        for (int j = lo; j <= hi; ++j) {
            const double dy = y[static_cast<std::size_t>(j)] - my;
            sxy += dy * (d[static_cast<std::size_t>(j)] - md);
            sxx += dy * dy;
        }
        // sxx is zero only when every Y in the window is the same, which leaves no slope to
        // measure.
        if (sxx <= 0) continue;
        const double fall = -sxy / sxx;
        // bestFall starts at 0, so only a positive fall is chosen; when every change rises, best
        // stays -1 and there is no crossing.
        if (fall > bestFall) {
            bestFall = fall;
            best = k;
        }
    }
    if (best < 0) return std::nullopt;

    double largest = 0;
    for (int k = 0; k < n; ++k)
        largest = std::max(largest, std::fabs(d[static_cast<std::size_t>(k)]));
    // The limit is 60% of the largest |difference| over the whole sweep, not just near the
    // crossing.
    const double limit = kLinearShare * largest;
    auto within = [&](int k) { return std::fabs(d[static_cast<std::size_t>(k)]) <= limit; };
    // Each side first takes kMinSide readings whatever their size, then grows only while the next
    // reading is within the limit. With best = 10 the window is at least 9..12.
    int lo = best, hi = best + 1;
    while (lo > 0 && best - lo + 1 < kMaxSide && (best - lo + 1 < kMinSide || within(lo - 1))) --lo;
    while (hi + 1 < n && hi - best < kMaxSide && (hi - best < kMinSide || within(hi + 1))) ++hi;
    // This fails when the crossing lies too close to either end of the sweep.
    if (best - lo + 1 < kMinSide || hi - best < kMinSide) return std::nullopt;

    const int m = hi - lo + 1;
    double sy = 0, sd = 0;
    for (int k = lo; k <= hi; ++k) {
        sy += y[static_cast<std::size_t>(k)];
        sd += d[static_cast<std::size_t>(k)];
    }
    const double my = sy / m, md = sd / m;
    double sxx = 0, sxy = 0;
    for (int k = lo; k <= hi; ++k) {
        const double dy = y[static_cast<std::size_t>(k)] - my;
        sxx += dy * dy;
        sxy += dy * (d[static_cast<std::size_t>(k)] - md);
    }
    if (sxx <= 0) return std::nullopt;
    const double slope = sxy / sxx;
    // Written as !(slope < 0) so that a NaN slope is also refused.
    if (!(slope < 0)) return std::nullopt;
    // The line meets zero where md + slope·(y − my) = 0. For example, my = 0.5, md = 0.2 and slope
    // = −2 give y0 = 0.6.
    const double y0 = my - md / slope;
    double rss = 0;
    for (int k = lo; k <= hi; ++k) {
        const double r =
            d[static_cast<std::size_t>(k)] - (md + slope * (y[static_cast<std::size_t>(k)] - my));
        rss += r * r;
    }
    // Residual deviation on m − 2 degrees of freedom, never dividing by less than 1.
    const double sigma = std::sqrt(rss / std::max(1, m - 2));
    // The crossing's standard error is the residual deviation over |slope|, widened the further y0
    // lies from the readings' mean Y.
    const double se = sigma / std::fabs(slope) * std::sqrt(1.0 / m + (y0 - my) * (y0 - my) / sxx);
    // The line must meet zero between the readings it was fitted to.
    const double ya = y[static_cast<std::size_t>(lo)], yb = y[static_cast<std::size_t>(hi)];
    // The sweep runs downward, so y[lo] is the larger Y; min and max allow either order.
    if (y0 < std::min(ya, yb) || y0 > std::max(ya, yb)) return std::nullopt;
    return Crossing{y0, se, slope};
}

// Rows follow the order of the radii, and radii without a crossing are listed in mm in missing_mm.
// Only as many radii as both vectors hold are taken.
ScanTable crossingTable(const ScanReadings& r, double mmPerPixel) {
    ScanTable t;
    for (std::size_t i = 0; i < r.radius_px.size() && i < r.diff.size(); ++i) {
        const double rho = r.radius_px[i] * mmPerPixel;
        if (const auto c = fitCrossing(r.y_mm, r.diff[i]))
            t.rows.push_back({rho, c->y_mm, c->se_mm, c->slope});
        else
            t.missing_mm.push_back(rho);
    }
    return t;
}

// For example, R = 200 px gives 10..min(kReach, 194). R = 1 gives ceil(0.05) = 1 and floor(0.97) =
// 0, so the list is empty, as it is for any R ≤ 0.
std::vector<int> scanRadii(int mirrorRadiusPx) {
    std::vector<int> out;
    const int lo = static_cast<int>(std::ceil(kInnerShare * mirrorRadiusPx));
    const int hi =
        std::min(Profile::kReach, static_cast<int>(std::floor(kOuterShare * mirrorRadiusPx)));
    for (int p = std::max(1, lo); p <= hi; ++p) out.push_back(p);
    return out;
}

// Each radius's theoretical knife Y is taken relative to the current zone's. The pair returned is
// (highest + margin, lowest − margin), so the sweep starts high and ends low.
std::pair<double, double> scanRange(const Tester& t) {
    const TesterState& s = t.st;
    const double a = mirrorRadiusMm(s);
    const double e = theory::e(s.PARAB);
    const double mmPerPx = s.M_R_P > 0 ? a / s.M_R_P : 0.0;
    const double origin = theory::T(e, s.pos_zone_p * mmPerPx, s.FL);
    const std::vector<int> radii = scanRadii(s.M_R_P);
    double lo = 0, hi = 0;
    bool first = true;
    for (int p : radii) {
        const double y = theory::T(e, p * mmPerPx, s.FL) - origin;
        lo = first ? y : std::min(lo, y);
        hi = first ? y : std::max(hi, y);
        first = false;
    }
    return {hi + kScanMarginMm, lo - kScanMarginMm};
}

// The file name is the data prefix, kiroku_no as two digits, and "_SCAN.TXT".
QString scanFilePath(const Tester& t) {
    return dataFilePath(t, dataFilePrefix(t) + fmt(t.st.kiroku_no, "00") + u"_SCAN.TXT"_s);
}

namespace {

void tell(Tester& t, const char* text) { t.ports.op.message(QString::fromUtf8(text)); }

// As the automatic run: while the sweep goes the dialog offers only its stop.
class ScanLock {
public:
    // Because the destructor undoes this, every return from runScan after the lock is made, early
    // ones included, re-enables the dialog and clears JIDOUF.
    explicit ScanLock(Tester& t) : f_(t.ui[AUTOG::window]), st_(t.st) {
        st_.JIDOUF = 1;
        set(true);
    }
    ~ScanLock() {
        st_.JIDOUF = 0;
        set(false);
    }
    ScanLock(const ScanLock&) = delete;
    ScanLock& operator=(const ScanLock&) = delete;

private:
    void set(bool running) {
        for (ControlId c :
             {AUTOG::Command1, AUTOG::Command2, AUTOG::Command4, AUTOG::Command5, AUTOG::Scan})
            f_[c].enabled = !running;
        // Command8 is the only control left enabled, and a stop is seen in runScan as JIDOUF going
        // back to 0.
        f_[AUTOG::Command8].enabled = running;
    }
    Form& f_;
    TesterState& st_;
};

// Jogs along Y by `um` thousandths of a millimetre, in jogs the stage takes.
LinkOutcome moveY(Tester& t, long um) {
    while (um != 0) {
        // For example, 45000 is sent as 30000 and then 15000. On a failed part the earlier parts
        // have already moved the stage.
        const long part = std::clamp<long>(um, -kLargestJog, kLargestJog);
        if (LinkOutcome r = jog(t, 'Y', static_cast<std::int16_t>(part)); !r.ok()) return r;
        um -= part;
    }
    return {};
}

void progress(Tester& t, int step, int steps) {
    Form& f = t.ui[AUTOG::window];
    Control& bar = f[AUTOG::ProgressBar1];
    bar.min = 0;
    // A maximum of at least 1 keeps the bar valid when steps is 0.
    bar.max = std::max(1, steps);
    bar.value = step;
    f[AUTOG::Label16].text =
        u"全径スキャン　ステップ %1 / %2（ナイフ Y %3 mm）"_s.arg(step).arg(steps).arg(
            fmt(t.st.POS_Y_MM, "0.000"));
    if (t.refreshView) t.refreshView();
}

}  // namespace

ScanOutcome runScan(Tester& t, ScanTap* tap) {
    TesterState& s = t.st;
    const std::vector<int> radii = scanRadii(s.M_R_P);
    // These checks fail before the lock is taken, so nothing moves or changes. A non-empty radius
    // list also means M_R_P > 0 for the division below.
    if (radii.empty() || s.M_R2 <= 0 || s.FL <= 0 || s.SCAN_STEP < 1 || s.SCAN_STEP > 100)
        return ScanOutcome::NotStarted;
    ScanLock lock(t);
    const double mmPerPx = mirrorRadiusMm(s) / s.M_R_P;
    const auto [from, to] = scanRange(t);
    const int step = s.SCAN_STEP;
    // For example, from − to = 0.25 mm with a step of 10 thousandths gives 25 steps and 26
    // positions (k = 0..steps). The ceiling can take the last position just below `to`.
    const int steps = static_cast<int>(std::ceil((from - to) * 1000.0 / step));
    ScanTable header;
    header.taken = t.ports.clock.now();
    header.rotation_deg = t.ui[AUTOG::Rotation].text.trimmed().toDouble();
    if (tap) tap->started(t, from, to, steps);

    ScanReadings r;
    r.radius_px = radii;
    r.diff.assign(radii.size(), {});
    // The largest radius sets the span of the frame sum; index i + reach holds profile position i.
    const int reach = radii.back();
    std::vector<double> sum(static_cast<std::size_t>(2 * reach + 1));
    auto stopRequested = [&] { return s.JIDOUF == 0 || s.shutting_down; };
    for (int k = 0; k <= steps; ++k) {
        // The first move goes from wherever the knife stands to `from`, rounded to the thousandth;
        // each later move goes down by one step.
        const LinkOutcome moved =
            k == 0 ? moveY(t, std::lround((from - s.POS_Y_MM) * 1000.0)) : moveY(t, -step);
        if (!moved.ok()) {
            t.ui[AUTOG::Label16].text = u"通信エラーのため全径スキャンを中止しました。"_s;
            return ScanOutcome::LinkFailure;
        }
        std::fill(sum.begin(), sum.end(), 0.0);
        int frames = 0;
        const bool read = TakeFreshFrames(t, s.NSAMP, ReadingSettleMs(s), [&] {
            for (int i = -reach; i <= reach; ++i)
                sum[static_cast<std::size_t>(i + reach)] += s.prof_raw[i];
            ++frames;
        });
        // A stop seen after a step was read drops that step, and a stopped sweep leaves nothing in
        // s.scans.
        if (!read || frames == 0 || stopRequested()) {
            t.ui[AUTOG::Label16].text = u"全径スキャンを中止しました。"_s;
            return ScanOutcome::Stopped;
        }
        // The stage's reported Y after the move is kept, not the planned one.
        r.y_mm.push_back(s.POS_Y_MM);
        for (std::size_t i = 0; i < radii.size(); ++i) {
            const int p = radii[i];
            r.diff[i].push_back((sum[static_cast<std::size_t>(reach + p)] -
                                 sum[static_cast<std::size_t>(reach - p)]) /
                                frames);
        }
        progress(t, k, steps);
        if (tap) tap->stepRead(t, k, steps);
    }

    ScanTable table = crossingTable(r, mmPerPx);
    table.taken = header.taken;
    table.rotation_deg = header.rotation_deg;
    table.aperture_mm = s.M_R2;
    table.fl_mm = s.FL;
    table.e_target = theory::e(s.PARAB);
    table.step_um = step;
    table.nsamp = s.NSAMP;
    // The table is kept before the file is written, so it stays in s.scans even when saving fails.
    s.scans.push_back(table);
    // The figure window follows the sweeps as it follows the records.
    UpCalls::run(t.up.RecordsChanged);
    QString text = u"全径スキャン　半径 %1 本"_s.arg(table.rows.size());
    if (!table.missing_mm.empty()) {
        QStringList missing;
        for (double m : table.missing_mm) missing << fmt(m, "0.00");
        text += u"　交差なし %1（%2 mm）"_s.arg(table.missing_mm.size()).arg(missing.join(u", "_s));
    }
    t.ui[AUTOG::Label16].text = text;
    Control& bar = t.ui[AUTOG::ProgressBar1];
    bar.value = bar.max;
    ShowKnifeGraph(t);
    // When CHECK_FOLDER fails the file is not written at all.
    if (!CHECK_FOLDER(t) || !writeTextFile(scanFilePath(t), scanFileLines(table))) {
        t.ports.op.message(u"全径スキャンのファイルを保存できません: "_s + scanFilePath(t));
        return ScanOutcome::NotSaved;
    }
    tellSaved(t, {scanFilePath(t)});
    return ScanOutcome::Finished;
}

// Returns nullopt when the sweep is refused: already running, records read-only, AutogSet failing,
// or the step or rotation out of range.
std::optional<ScanOutcome> scanStart(Tester& t, ScanTap* tap) {
    if (t.st.JIDOUF == 1) return std::nullopt;
    if (RecordsReadOnly(t)) return std::nullopt;
    if (!AutogSet(t)) return std::nullopt;
    if (t.st.SCAN_STEP < 1 || t.st.SCAN_STEP > 100) {
        tell(t, kScanStepValue);
        return std::nullopt;
    }
    bool ok = false;
    const double rotation = t.ui[AUTOG::Rotation].text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(rotation) || std::fabs(rotation) > 360) {
        tell(t, kRotationValue);
        return std::nullopt;
    }
    // The sweep runs its own frame ticks; the live image returns after it.
    Control& timer = t.ui[MainWindow::Timer1];
    timer.enabled = false;
    if (t.refreshView) t.refreshView();
    const ScanOutcome outcome = runScan(t, tap);
    // MeasurementEnded also runs after NotStarted and NotSaved; only Stopped and LinkFailure skip
    // it.
    if (outcome != ScanOutcome::Stopped && outcome != ScanOutcome::LinkFailure)
        UpCalls::run(t.up.MeasurementEnded);
    // While the program is shutting down the live timer stays off.
    if (!t.st.shutting_down) timer.enabled = true;
    return outcome;
}

void registerScanEvents(Tester& t) {
    Form& f = t.ui[AUTOG::window];
    f[AUTOG::Scan].text = QString::fromUtf8(kScanCaption);
    f[AUTOG::ScanStepCaption].text = u"全径スキャンのステップ（1/1000 mm）　１～１００"_s;
    f[AUTOG::RotationCaption].text = u"鏡の回転（度）"_s;
    // The outcome is discarded; runScan has already put it in Label16 or told the operator.
    t.events.on(AUTOG::Scan, Event::Click, [&t] { scanStart(t); });
}
