#include "measure/auto_measure.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "capture/frame_tick.h"
#include "core/numfmt.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "export/data_folder.h"
#include "export/image_files.h"
#include "graphs/graph_events.h"
#include "link/link_texts.h"
#include "measure/auto_log.h"
#include "measure/fresh_frames.h"
#include "measure/precise_null.h"
#include "measure/reading_passes.h"
#include "measure/records.h"
#include "platform/clock.h"
#include "platform/program_starter.h"
#include "platform/sound_player.h"
#include "stage/jog.h"
#include "stage/moves.h"
#include "zones/zone_table.h"

using namespace Qt::StringLiterals;

namespace {

void tell(Tester& t, const QString& text) { t.ports.op.message(text); }

// Unit jogs, each the action of its jog button, until one does not go through
// (the outcome of that one): a move refused, timed out or failed leaves the
// knife elsewhere than the search believes, and one the controller answered
// with an error mark was not made as asked. In test mode nothing goes out and
// every jog counts as sent.
LinkOutcome jogs(Tester& t, char axis, std::int32_t count, std::int16_t amount) {
    for (std::int32_t i = 0; i < count; ++i)
        if (LinkOutcome r = jog(t, axis, amount); !r.ok()) return r;
    return {};
}

bool playSound(Tester& t, const QString& file) {
    return t.ports.sound && t.ports.sound->play(t.st.NM_SOUND + file);
}

// While a run goes the dialog offers only its stop button: a second start, or
// new levels taken in the middle of a zone, would pull the run's settings
// from under it.
class RunLock {
public:
    explicit RunLock(Tester& t) : f_(t.ui[AUTOG::window]), st_(t.st) {
        st_.JIDOUF = 1;
        setRunning(true);
    }
    ~RunLock() {
        st_.JIDOUF = 0;
        setRunning(false);
    }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

private:
    void setRunning(bool running) {
        for (ControlId c : {AUTOG::Command1, AUTOG::Command2, AUTOG::Command4, AUTOG::Command5})
            f_[c].enabled = !running;
        f_[AUTOG::Command8].enabled = running;
    }
    Form& f_;
    TesterState& st_;
};

// One run of AUTO_SEQ with its local state.
class Run {
public:
    explicit Run(Tester& t) : t_(t), s_(t.st) {}
    AutoOutcome go();

private:
    bool laterPasses();
    bool revisitFirstZone();
    void goToZone(int tablePos);
    void headFor(double y);
    bool searchZone(int zone, int zones);
    bool sampleAndLog(int zone, int step);
    bool acceptZoneNull(int zone);
    bool levelMove(int& level);
    bool xCorrection();
    bool endOfZone(int zone, int zones);
    void takeOrigin();
    void moveOnFromUsedNumber();
    QString summary() const;
    AutoOutcome finish();
    AutoOutcome endEarly(AutoOutcome why);
    void startSignal();
    void endSignal();
    void beep(const QStringList& args);
    void log(const QString& line);
    void progress(int zone, int zones, int step, int limit);
    bool stopRequested() const { return s_.JIDOUF == 0 || s_.shutting_down; }
    // Keeps the outcome of a move for the end of the run; true when it went
    // through.
    bool moved(const LinkOutcome& r) {
        link_ = r;
        return r.ok();
    }

    Tester& t_;
    TesterState& s_;
    AutoLog log_;
    bool beepTold_ = false;
    bool crossed_ = false;
    std::int16_t refCentre_ = 0;
    int count_ = 0;
    bool nulled_ = false;      // the zone being searched passed its null test
    bool innermost_ = false;   // the zone just recorded was the innermost
    int measured_ = 0;         // zones recorded by this run
    QList<int> noNull_;        // zone numbers (of the zone table) recorded without a null
    int firstZone_ = 1;        // the zone table's position of the run's first zone
    bool firstSearch_ = true;  // the run's first zone, whose null becomes the origin
    // Passes over the zones: the first inward, then alternately outward and
    // inward, the first zone read again after each as the drift's reference.
    int sets_ = 1;
    int pass_ = 1;
    // Where the search expects the null: -1 below the knife (the first pass's
    // way inward), +1 above; the levels stay coarse that way.
    int travel_ = -1;
    std::vector<int> passZones_;           // the zone table's positions of the first pass, in order
    std::vector<double> lastY_;            // the latest null of each of them
    std::vector<PassReading> readings_;    // every reading of the passes, revisits too
    double lastSe_ = 0;                    // the precision null's standard error of the zone
    std::vector<ZoneNullTime> nullTimes_;  // the run's records and when they were taken
    AutoOutcome stop_ = AutoOutcome::Finished;  // why the zone loop ended early
    LinkOutcome link_;                          // the last move's outcome
};

AutoOutcome Run::go() {
    RunLock lock(t_);
    s_.tout_flg = s_.open_er = 0;
    s_.reply_err.clear();
    startSignal();
    // The operator hears of a missing log once; the measurement matters more.
    // The log lies with the measurement files, in the data folder.
    const QString logPath = dataFilePath(t_, QString::fromUtf8(autolog::kFileName));
    makeDataFolder(t_);
    if (!log_.open(logPath))
        tell(t_, u"AUTOLOG.TXT を作成できません。ログなしで測定を続けます。\n"_s + logPath);
    log_.onFailure = [this, logPath] {
        tell(t_, u"AUTOLOG.TXT に書き込めません。ログなしで測定を続けます。\n"_s + logPath);
    };
    count_ = 0;
    crossed_ = false;
    // The count of an earlier run must not pass for this one's.
    t_.ui[AUTOG::Label10].text.clear();
    moveOnFromUsedNumber();
    firstZone_ = s_.pos_zone;
    nullTimes_.clear();
    sets_ = std::clamp<int>(s_.SETS, 1, 9);
    t_.ui[AUTOG::Label22].text.clear();
    const int zones = s_.n_zone;
    if (sets_ > 1 && t_.measure.auto_tap) t_.measure.auto_tap->passStarted(t_, 1, sets_);
    for (int zone = 1; zone <= zones; ++zone) {
        if (t_.measure.auto_tap) t_.measure.auto_tap->zoneStarted(t_, zone, zones);
        if (!searchZone(zone, zones)) return endEarly(stop_);
        if (!nulled_) log(autolog::noNullLine());
        if (!endOfZone(zone, zones)) {
            t_.ui[AUTOG::Label16].text = summary();
            log_.close();
            return AutoOutcome::RangeStop;
        }
        // No zone lies further in: measuring this one again would only
        // repeat it.
        if (innermost_) break;
    }
    if (sets_ > 1 && !passZones_.empty()) {
        if (!laterPasses()) {
            if (stop_ == AutoOutcome::RangeStop) {
                t_.ui[AUTOG::Label16].text = summary();
                log_.close();
                return AutoOutcome::RangeStop;
            }
            return endEarly(stop_);
        }
        const PassesResult r = TakePassesDriftOut(t_, log_, readings_);
        if (t_.measure.auto_tap) t_.measure.auto_tap->setsAnalysed(t_, r);
        return finish();
    }
    // With the precision null, the zones' nulls are as good as the drift
    // between them allows: it is read and taken out.
    if (s_.PNULL == 1 && PreciseNullSettingsValid(s_)) {
        stop_ = AutoOutcome::LinkFailure;
        if (!TakeDriftOut(t_, log_, firstZone_, nullTimes_, count_,
                          [this] { return stopRequested(); }))
            return endEarly(stop_);
        if (stopRequested()) return endEarly(AutoOutcome::Stopped);
    }
    return finish();
}

// The passes after the first, each over the first pass's zones the other way
// round, and after every pass the first zone read again. False when the run
// ends early (stop_ says why).
bool Run::laterPasses() {
    const int n = static_cast<int>(passZones_.size());
    for (pass_ = 1; pass_ <= sets_; ++pass_) {
        if (pass_ > 1) {
            if (t_.measure.auto_tap) t_.measure.auto_tap->passStarted(t_, pass_, sets_);
            const bool outward = pass_ % 2 == 0;
            for (int k = 0; k < n; ++k) {
                const int zone = outward ? n - k : k + 1;
                goToZone(passZones_[static_cast<std::size_t>(zone - 1)]);
                headFor(lastY_[static_cast<std::size_t>(zone - 1)]);
                if (t_.measure.auto_tap) t_.measure.auto_tap->zoneStarted(t_, zone, n);
                if (!searchZone(zone, n)) return false;
                if (!nulled_) log(autolog::noNullLine());
                if (!endOfZone(zone, n)) {
                    stop_ = AutoOutcome::RangeStop;
                    return false;
                }
            }
        }
        if (!revisitFirstZone()) return false;
    }
    return true;
}

// The first zone read again where its null was last found: the reference of
// the drift. Not a record; its reading joins the passes' readings.
bool Run::revisitFirstZone() {
    goToZone(firstZone_);
    headFor(lastY_.front());
    if (!searchZone(1, static_cast<int>(passZones_.size()))) return false;
    if (!nulled_) log(autolog::noNullLine());
    const double y = s_.POS_Y_MM;
    log(autolog::referenceLine(pass_, y));
    PassReading r;
    r.zone = 1;
    r.pass = pass_;
    r.zone_mm = s_.records[readings_.front().record].zone_mm;
    r.knife_y = y;
    r.ms = t_.ports.clock.monotonicMs();
    r.se = lastSe_;
    readings_.push_back(r);
    lastY_.front() = y;
    if (t_.measure.auto_tap) t_.measure.auto_tap->referenceRead(t_, pass_, y);
    return true;
}

// Steps the zone table to its position `tablePos` (1 = outermost).
void Run::goToZone(int tablePos) {
    while (s_.pos_zone != tablePos) {
        const int before = s_.pos_zone;
        ZoneStep(t_, s_.pos_zone > tablePos ? ZoneDirection::Outward : ZoneDirection::Inward);
        if (s_.pos_zone == before) break;
    }
}

void Run::headFor(double y) { travel_ = y > s_.POS_Y_MM ? 1 : -1; }

bool Run::searchZone(int zone, int zones) {
    int level = 1;
    nulled_ = false;
    lastSe_ = 0;
    const bool first = firstSearch_;
    const int limit = first ? 40 : 20;
    for (int step = 1; step <= limit; ++step) {
        ++count_;
        progress(zone, zones, step, limit);
        stop_ = AutoOutcome::LinkFailure;
        if (!moved(Y_STEP01(t_, -1))) return false;
        if (!sampleAndLog(zone, step)) return false;
        if (t_.measure.auto_tap) t_.measure.auto_tap->stepRead(t_, zone, step, limit);
        if (first && !crossed_ && s_.lum_fd < 0) crossed_ = true;
        if (NullTestPasses(s_)) {
            nulled_ = true;
            if (!acceptZoneNull(zone)) return false;
            stop_ = AutoOutcome::Stopped;
            return !stopRequested();
        }
        if (!levelMove(level)) return false;
        if (!first && !xCorrection()) return false;
        stop_ = AutoOutcome::Stopped;
        if (stopRequested()) return false;
    }
    // At the step limit the precision null still looks for the zone's null
    // from where the search stopped.
    if (s_.PNULL == 1 && PreciseNullSettingsValid(s_)) {
        stop_ = AutoOutcome::LinkFailure;
        if (!moved(PreciseNullOfZone(
                t_, log_, zone, count_, [this] { return stopRequested(); }, &lastSe_)))
            return false;
        stop_ = AutoOutcome::Stopped;
        return !stopRequested();
    }
    return true;
}

// The reading of one step: NSAMP new frames exposed after the move and its
// settle time. With the filter on, the search reads the filtered values the
// last of them leaves; with it off, the mean of the frames' own values.
// False when the camera delivered nothing new (the run stops).
bool Run::sampleAndLog(int zone, int step) {
    double left = 0, right = 0;
    const bool filtered = s_.DFCHK == 1;
    const bool read = TakeFreshFrames(t_, s_.NSAMP, ReadingSettleMs(s_), [&] {
        left += s_.lum_l;
        right += s_.lum_r;
    });
    if (!read) {
        stop_ = AutoOutcome::Stopped;
        return false;
    }
    if (!filtered && s_.NSAMP > 0) {
        s_.lum_fl = left / s_.NSAMP;
        s_.lum_fr = right / s_.NSAMP;
        s_.lum_fd = s_.lum_fr - s_.lum_fl;
    }
    log(autolog::stepLine(zone, step, s_));
    return true;
}

// The zone's null is taken where its last reading was made: none of that
// step's moves is made. Every zone's null is accepted here. With the precision
// null on, the zone is read again around that place and the knife left at the
// null it finds. False when a move failed on the link.
bool Run::acceptZoneNull(int zone) {
    log(autolog::okLine());
    if (s_.PNULL != 1 || !PreciseNullSettingsValid(s_)) return true;
    return moved(PreciseNullOfZone(
        t_, log_, zone, count_, [this] { return stopRequested(); }, &lastSe_));
}

// Right brighter: forward by the level, and once the null has been crossed in
// the first zone, back by the next finer level, which becomes the level. Left
// brighter: back by the level. That is for a null expected below the knife (a
// pass inward); one expected above it (a pass outward, or the first zone read
// again) is sought the same way upside down: left brighter, back by the level
// and forward by the next finer one; right brighter, forward by the level.
bool Run::levelMove(int& level) {
    const int need = s_.lum_fd > 0 ? 1 : s_.lum_fd < 0 ? -1 : 0;
    if (need == 0) return true;
    if (need == travel_) return moved(LEVEL_STEP(t_, log_, level, need));
    if (level == 3) return moved(LEVEL_STEP(t_, log_, 3, need));
    if (!moved(LEVEL_STEP(t_, log_, level, need))) return false;
    if (!crossed_) return true;
    ++level;
    return moved(LEVEL_STEP(t_, log_, level, -need));
}

// Keeps the centre of the mirror as bright as it was at the first zone's null.
bool Run::xCorrection() {
    const std::int16_t amount = s_.lum_c < refCentre_ ? -1 : 1;
    return moved(jogs(t_, 'X', s_.XU, amount));
}

bool Run::endOfZone(int zone, int zones) {
    if (s_.OBX > 0 && std::fabs(s_.POS_X_MM) > s_.OBX) {
        tell(t_, QString::fromUtf8(kRangeX));
        return false;
    }
    if (s_.OBY > 0 && std::fabs(s_.POS_Y_MM) > s_.OBY) {
        tell(t_, QString::fromUtf8(kRangeY));
        return false;
    }
    const bool first = firstSearch_;
    if (first) takeOrigin();
    const int tableZone = s_.pos_zone;
    const bool recorded = KIROKU_Click(t_);
    SAVE_IMAGE(t_, ImageSource::Displayed);
    // The later passes step the table themselves.
    if (pass_ == 1) {
        ZoneStep(t_, ZoneDirection::Inward);
        innermost_ = s_.pos_zone == tableZone;
    }
    if (first) refCentre_ = static_cast<std::int16_t>(roundHalfEven(s_.lum_c));
    firstSearch_ = false;
    if (recorded) {
        MeasurementRecord& r = s_.records[s_.records.n_kiroku];
        r.set = static_cast<std::int16_t>(pass_);
        r.knife_y_se = lastSe_;
        nullTimes_.push_back({s_.records.n_kiroku, t_.ports.clock.monotonicMs()});
        if (pass_ == 1) {
            ++measured_;
            passZones_.push_back(tableZone);
            lastY_.push_back(r.knife_y);
        } else {
            lastY_[static_cast<std::size_t>(zone - 1)] = r.knife_y;
        }
        readings_.push_back(
            {s_.records.n_kiroku, zone, pass_, r.zone_mm, r.knife_y, r.time_ms, lastSe_});
        if (!nulled_ && !noNull_.contains(tableZone)) noNull_ << tableZone;
        if (t_.measure.auto_tap) t_.measure.auto_tap->zoneRecorded(t_, zone, zones, nulled_);
    }
    return true;
}

// The first zone's null becomes the origin. Records already in the table (by
// hand, or by an earlier run) move with it, so that every record of the table
// is measured from the same place and the figure does not mix two origins.
void Run::takeOrigin() {
    const double dx = s_.POS_X_MM;
    const double dy = s_.POS_Y_MM;
    RecordTable& table = s_.records;
    for (int i = 1; i <= table.n_kiroku; ++i) {
        table[i].knife_x -= dx;
        table[i].knife_y -= dy;
    }
    G_RES(t_);
}

// The run's images (and the LIST made of it) never take the place of the files
// of an earlier measurement: while the measurement number has files already,
// the run takes the next number that has none.
void Run::moveOnFromUsedNumber() {
    const int from = s_.kiroku_no;
    if (!dataNumberInUse(t_, from)) return;
    const std::optional<int> next = nextFreeDataNumber(t_, from);
    if (!next) return;
    s_.kiroku_no = static_cast<std::int16_t>(*next);
    t_.main()[MainWindow::Text3].text = QString::number(*next);
    t_.ui[AUTOG::Label10].text = u"記録No.%1 のファイルがあるため、記録No.%2 で測定します。"_s.arg(
        fmt(from, "00"), fmt(*next, "00"));
    if (t_.measure.auto_tap) t_.measure.auto_tap->numberMovedOn(t_, from, *next);
}

// How many zones the run recorded, whether it reached the innermost zone, and
// which zones were recorded without a null.
QString Run::summary() const {
    QString text = u"測定したゾーン %1"_s.arg(measured_);
    if (innermost_ && measured_ < s_.n_zone) text += u"（最内ゾーンまで）"_s;
    if (sets_ > 1) text += u"　%1 組"_s.arg(pass_ > sets_ ? sets_ : pass_);
    if (!noNull_.isEmpty()) {
        QStringList zones;
        for (int z : noNull_) zones << QString::number(z);
        text += u"　ヌル未検出 %1（ゾーン %2）"_s.arg(noNull_.size()).arg(zones.join(u", "_s));
    }
    return text;
}

AutoOutcome Run::finish() {
    const QString line = autolog::countLine(count_);
    t_.ui[AUTOG::Label10].text = line;
    Control& bar = t_.ui[AUTOG::ProgressBar1];
    bar.value = bar.max;
    t_.ui[AUTOG::Label16].text = summary();
    log(line);
    ShowKnifeGraph(t_);
    endSignal();
    log_.close();
    return AutoOutcome::Finished;
}

// A stopped run keeps its records and its log so far; it gives no end signal
// and shows no graph.
AutoOutcome Run::endEarly(AutoOutcome why) {
    QString line;
    if (why == AutoOutcome::LinkFailure) {
        // A time-out or a port that cannot be opened has been reported by the
        // link itself; an error reply only while the internal data are shown.
        if (!link_.errorMark.isEmpty() && s_.WORK_INF_FLG != 1)
            tell(t_, QString::fromUtf8(linktext::kStageError) + link_.errorMark);
        s_.tout_flg = s_.open_er = 0;
        line = u"通信エラーのため自動測定を中止しました。"_s;
    } else {
        line = u"自動測定を中止しました。"_s;
    }
    line += u"　"_s + autolog::countLine(count_);
    t_.ui[AUTOG::Label10].text = line;
    t_.ui[AUTOG::Label16].text = summary();
    log(line);
    log_.close();
    return why;
}

void Run::startSignal() {
    if (s_.auto_bz == 1) beep({});
    if (s_.auto_sd == 1) (void)playSound(t_, s_.ST_SOUND);
}

void Run::endSignal() {
    if (s_.auto_bz == 1) beep({u"3"_s});
    if (s_.auto_sd == 1) (void)playSound(t_, s_.EN_SOUND);
}

void Run::beep(const QStringList& args) {
    const bool started =
        t_.ports.starter &&
        t_.ports.starter->start(QString::fromUtf8(kBeepProgram), args, s_.program_folder);
    if (started || beepTold_) return;
    beepTold_ = true;
    tell(t_, u"beep.exe を起動できません。ブザーなしで測定を続けます。"_s);
}

void Run::log(const QString& line) { log_.write(line); }

void Run::progress(int zone, int zones, int step, int limit) {
    Form& f = t_.ui[AUTOG::window];
    Control& bar = f[AUTOG::ProgressBar1];
    bar.min = 0;
    bar.max = zones * sets_;
    bar.value = std::min(pass_ - 1, sets_ - 1) * zones + zone - 1;
    QString text = u"ゾーン "_s + QString::number(zone) + u" / "_s + QString::number(zones) +
                   u"（半径 "_s + QString::number(s_.pos_zone_p) + u" ピクセル）　ステップ "_s +
                   QString::number(step) + u" / "_s + QString::number(limit);
    if (sets_ > 1) text += u"　組 %1 / %2"_s.arg(std::min<int>(pass_, sets_)).arg(sets_);
    f[AUTOG::Label16].text = text;
    if (t_.refreshView) t_.refreshView();
}

}  // namespace

bool NullTestPasses(const TesterState& s) {
    auto inside = [](double v) { return v > 30 && v < 130; };
    return inside(s.lum_fl) && inside(s.lum_fr) && std::fabs(s.lum_fd) < s.OKERR;
}

LinkOutcome Y_STEP01(Tester& t, std::int32_t n) {
    return jogs(t, 'Y', std::abs(n), n > 0 ? 10 : -10);
}

LinkOutcome Y_STEP10(Tester& t, std::int32_t n) {
    return jogs(t, 'Y', std::abs(n), n > 0 ? 100 : -100);
}

LinkOutcome LEVEL_STEP(Tester& t, AutoLog& log, int level, int direction) {
    log.write(autolog::levelLine(level, direction));
    const TesterState& s = t.st;
    std::int32_t amount = 0;
    switch (level) {
        case 1:
            amount = s.LV1;
            break;
        case 2:
            amount = s.LV2;
            break;
        case 3:
            amount = s.LV3;
            break;
        default:
            return {};
    }
    const std::int32_t sign = direction > 0 ? 1 : -1;
    if (amount >= 10)
        return Y_STEP10(t, static_cast<std::int32_t>(roundHalfEven(sign * amount / 10.0)));
    return Y_STEP01(t, sign * amount);
}

AutoOutcome AUTO_SEQ(Tester& t) {
    const AutoOutcome outcome = Run(t).go();
    // Whatever the run recorded, stopped or not, goes to its session file.
    UpCalls::run(t.up.MeasurementEnded);
    return outcome;
}

std::optional<AutoOutcome> auto_Click(Tester& t) {
    if (RecordsReadOnly(t)) return std::nullopt;
    Control& timer = t.ui[MainWindow::Timer1];
    if (!timer.enabled) {
        timer.enabled = true;
        return std::nullopt;
    }
    timer.enabled = false;
    // The window layer stops its timer now rather than after the run.
    if (t.refreshView) t.refreshView();
    const AutoOutcome outcome = AUTO_SEQ(t);
    // The live image comes back at once: a still picture after the run would
    // look like a live one that shows nothing happening.
    if (!t.st.shutting_down) timer.enabled = true;
    return outcome;
}

void sound_test(Tester& t) {
    tell(t, playSound(t, t.st.ST_SOUND) ? u"開始サウンドテスト　成功"_s
                                        : u"開始サウンドテスト　失敗"_s);
}

void sound_test_en(Tester& t) {
    tell(t, playSound(t, t.st.EN_SOUND) ? u"終了サウンドテスト　成功"_s
                                        : u"終了サウンドテスト　失敗"_s);
}
