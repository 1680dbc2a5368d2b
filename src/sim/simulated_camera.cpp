#include "sim/simulated_camera.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/settings_file.h"
#include "core/tester_state.h"
#include "platform/clock.h"
#include "sim/random.h"

using namespace Qt::StringLiterals;

SimulatedCamera::SimulatedCamera(CaptureDevice* machine, const Clock* clock)
    : machine_(machine), clock_(clock) {}

namespace {

// The stage's ringing oscillates at this frequency (a small stage's first
// resonance lies at a few tens of hertz).
constexpr double kRingHz = 25;
// Knife positions closer than this (mm) count as the same: no move.
constexpr double kStill = 1e-7;
// A present-only source's sightings kept: two seconds' worth.
constexpr double kSeenKeptMs = 2000;

}  // namespace

void SimulatedCamera::start(const SimulatorSettings& settings) {
    shadowgram_ = std::make_unique<sim::Shadowgram>(settings.mirror, settings.look);
    timing_ = settings.timing;
    chosen_ = true;
    started_ = false;
    lastFrame_ = 0;
    capturedMs_ = -1;
    seen_.clear();
    haveRaw_ = false;
    ringSign_ = 0;
    seeing_ = 0;
    random_ = settings.look.seed ^ 0x5EE1A6C0FFEEull;
}

void SimulatedCamera::configure(const SimulatorSettings& settings, KnifeSource knife) {
    start(settings);
    knife_ = std::move(knife);
    history_ = nullptr;
}

void SimulatedCamera::configure(const SimulatorSettings& settings, KnifeHistory knife) {
    start(settings);
    knife_ = nullptr;
    history_ = std::move(knife);
}

void SimulatedCamera::setRotation(double degrees) {
    if (shadowgram_) shadowgram_->setRotation(degrees);
}

double SimulatedCamera::rotation() const {
    return shadowgram_ ? shadowgram_->mirror().rotationDeg : 0.0;
}

std::optional<sim::Mirror> SimulatedCamera::mirror() const {
    if (!shadowgram_) return std::nullopt;
    return shadowgram_->mirror();
}

double SimulatedCamera::gauss() {
    const double u1 = (static_cast<double>(sim::splitmix(random_) >> 11) + 1.0) * 0x1.0p-53;
    const double u2 = static_cast<double>(sim::splitmix(random_) >> 11) * 0x1.0p-53;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

// The shimmer as a process with the correlation time SEEING_MS, moved on by
// the time since its last value (0: a fresh value every frame).
void SimulatedCamera::advanceSeeing(double gapMs) {
    const double sigma = timing_.seeingUm / 1000.0;
    if (sigma <= 0) return;
    const double rho = timing_.seeingMs > 0 ? std::exp(-gapMs / timing_.seeingMs) : 0.0;
    seeing_ = rho * seeing_ + sigma * std::sqrt(std::max(0.0, 1.0 - rho * rho)) * gauss();
}

double SimulatedCamera::nullDriftMm(qint64 ms) const {
    if (!clock_ || !started_) return 0.0;
    return timing_.driftUmPerMin / 1000.0 * (static_cast<double>(ms) - startMs_) / 60000.0;
}

sim::Knife SimulatedCamera::rawKnife(double ms) const {
    if (history_) return history_(ms);
    if (seen_.empty()) return knife_ ? knife_() : sim::Knife{};
    // The last sighting at or before `ms` (the first one before them all).
    auto it = std::upper_bound(seen_.begin(), seen_.end(), ms,
                               [](double t, const auto& e) { return t < e.first; });
    return it == seen_.begin() ? seen_.front().second : (it - 1)->second;
}

sim::Knife SimulatedCamera::seenKnife(double ms) {
    sim::Knife k = rawKnife(ms);
    if (!clock_) return k;
    // A knife seen elsewhere than before has moved; its ringing starts where
    // it was last seen moving, along Y, in the move's sense.
    if (haveRaw_ && (std::fabs(k.axial - lastRaw_.axial) > kStill ||
                     std::fabs(k.transverse - lastRaw_.transverse) > kStill)) {
        ringStartMs_ = ms;
        ringSign_ = k.axial >= lastRaw_.axial ? 1.0 : -1.0;
    }
    lastRaw_ = k;
    haveRaw_ = true;
    if (ringSign_ != 0 && timing_.ringUm > 0 && timing_.ringMs > 0 && ms >= ringStartMs_) {
        const double dt = ms - ringStartMs_;
        k.axial += ringSign_ * timing_.ringUm / 1000.0 * std::exp(-dt / timing_.ringMs) *
                   std::cos(6.283185307179586 * kRingHz * dt / 1000.0);
    }
    // The null moving away by the drift and the shimmer is the knife moving
    // towards the mirror by as much.
    k.axial -= nullDriftMm(static_cast<qint64>(std::llround(ms))) + seeing_;
    return k;
}

void SimulatedCamera::rescan() {
    if (machine_) machine_->rescan();
}

int SimulatedCamera::count() const {
    return (machine_ ? machine_->count() : 0) + (offered() ? 1 : 0);
}

QString SimulatedCamera::name(int index) const {
    if (offered()) {
        if (index == 0) return QLatin1String(kSimulatedCameraName);
        --index;
    }
    return machine_ ? machine_->name(index) : QString();
}

void SimulatedCamera::setIndex(int index) {
    if (!offered()) {
        if (machine_) machine_->setIndex(index);
        return;
    }
    if (index == 0) {
        chosen_ = true;
        if (machine_) machine_->stop();
    } else if (machine_ && index >= 1 && index <= machine_->count()) {
        chosen_ = false;
        machine_->setIndex(index - 1);
    }
}

int SimulatedCamera::index() const {
    if (simulatedChosen()) return 0;
    const int i = machine_ ? machine_->index() : 0;
    return offered() ? i + 1 : i;
}

void SimulatedCamera::setPreviewRate(int fps) {
    if (machine_) machine_->setPreviewRate(fps);
}

std::optional<CapturedFrame> SimulatedCamera::currentFrame() {
    if (!simulatedChosen()) return machine_ ? machine_->currentFrame() : std::nullopt;
    if (!clock_) {
        const sim::Knife k = knife_ ? knife_() : history_ ? history_(0) : sim::Knife{};
        shadowgram_->renderInto(image_, k, frame_++);
        return CapturedFrame{image_, frame_, -1};
    }
    const qint64 nowMs = clock_->monotonicMs();
    const double now = static_cast<double>(nowMs);
    if (knife_) {
        seen_.emplace_back(now, knife_());
        while (seen_.size() > 2 && seen_.front().first < now - kSeenKeptMs) seen_.pop_front();
    }
    if (!started_) {
        started_ = true;
        startMs_ = now;
        lastRequestMs_ = now;
    }
    if (timing_.fps <= 0) {
        // A frame whenever asked, exposed at this instant.
        advanceSeeing(now - lastRequestMs_);
        lastRequestMs_ = now;
        const sim::Knife k = seenKnife(now);
        shadowgram_->renderInto(image_, k, frame_++);
        return CapturedFrame{image_, frame_, nowMs};
    }
    const double period = 1000.0 / timing_.fps;
    const int latency = std::max(0, timing_.latency);
    // The first frame is there at the first request (half a period in).
    if (lastFrame_ == 0) epochMs_ = now - (latency + 1.5) * period;
    const auto due = static_cast<std::int64_t>(std::floor((now - epochMs_) / period)) - latency;
    if (due > lastFrame_) {
        // Only the newest frame due is made: the ones before it nobody took.
        advanceSeeing(static_cast<double>(due - lastFrame_) * period);
        const double end = epochMs_ + static_cast<double>(due) * period;
        constexpr int kMoments = 4;
        sim::Knife knives[kMoments];
        double lo = 0, hi = 0;
        for (int i = 0; i < kMoments; ++i) {
            knives[i] = seenKnife(end - period + (i + 0.5) * period / kMoments);
            lo = i == 0 ? knives[i].axial : std::min(lo, knives[i].axial);
            hi = i == 0 ? knives[i].axial : std::max(hi, knives[i].axial);
        }
        // The exposure integrates the knife's position: a knife that moved by
        // less than a tenth of the slit's image in it (ringing, shimmer) is
        // drawn once where it stood on average, which its light is to within
        // the few points it moves across full light or full shadow; a knife
        // under way is drawn at each moment and the light averaged.
        const double near = 0.1 * shadowgram_->look().slitWidth;
        bool still = hi - lo < near;
        for (int i = 1; i < kMoments && still; ++i)
            still = std::fabs(knives[i].transverse - knives[0].transverse) < near;
        if (still) {
            sim::Knife mean;
            for (const sim::Knife& k : knives) {
                mean.axial += k.axial / kMoments;
                mean.transverse += k.transverse / kMoments;
            }
            shadowgram_->renderInto(image_, mean, static_cast<std::uint64_t>(due));
        } else {
            shadowgram_->renderInto(image_, knives, kMoments, static_cast<std::uint64_t>(due));
        }
        lastFrame_ = due;
        capturedMs_ = static_cast<qint64>(std::floor(end));
    }
    return CapturedFrame{image_, static_cast<std::uint64_t>(lastFrame_), capturedMs_};
}

void SimulatedCamera::stop() {
    if (machine_) machine_->stop();
}

std::vector<QSize> SimulatedCamera::frameSizes() {
    if (simulatedChosen()) return {QSize(sim::kFrameWidth, sim::kFrameHeight)};
    return machine_ ? machine_->frameSizes() : std::vector<QSize>{};
}

QSize SimulatedCamera::frameSize() {
    if (simulatedChosen()) return QSize(sim::kFrameWidth, sim::kFrameHeight);
    return machine_ ? machine_->frameSize() : QSize();
}

bool SimulatedCamera::setFrameSize(QSize size) {
    if (simulatedChosen()) return size == QSize(sim::kFrameWidth, sim::kFrameHeight);
    return machine_ && machine_->setFrameSize(size);
}

std::vector<CaptureSetting> SimulatedCamera::settings() {
    if (simulatedChosen()) return {};
    return machine_ ? machine_->settings() : std::vector<CaptureSetting>{};
}

bool SimulatedCamera::setSetting(std::uint32_t id, int value) {
    if (simulatedChosen()) return false;
    return machine_ && machine_->setSetting(id, value);
}

std::optional<sim::Knife> readKnifeFile(const QString& path) {
    // Only a regular file is read: opening a FIFO or a device would wait for a
    // writer and hold the frame loop for ever. The check is made on the opened
    // descriptor (opened without waiting), so nothing can slip in between.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    char buf[256];
    ssize_t got = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ::read(fd, buf, sizeof buf);
    ::close(fd);
    if (got < 0) return std::nullopt;
    const QByteArray line = QByteArray(buf, static_cast<qsizetype>(got)).simplified();
    const char* p = line.constData();
    const char* end = p + line.size();
    double x = 0, y = 0;
    auto r1 = std::from_chars(p, end, x);
    if (r1.ec != std::errc() || r1.ptr == end || *r1.ptr != ' ') return std::nullopt;
    auto r2 = std::from_chars(r1.ptr + 1, end, y);
    if (r2.ec != std::errc() || r2.ptr != end || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return sim::Knife{y, x};
}

SimulatedCamera::KnifeSource knifeSourceFor(const SimulatorSettings& settings,
                                            const TesterState& st) {
    const double ox = settings.originX, oy = settings.originY;
    auto program = [&st, ox, oy] { return sim::Knife{st.POS_Y_MM + oy, st.POS_X_MM + ox}; };
    if (settings.knifeFrom == SimulatorSettings::KnifeFrom::Program) return program;
    const QString file = settings.knifeFile;
    return [file, program] { return readKnifeFile(file).value_or(program()); };
}

std::optional<SimulatorSettings> setUpSimulator(SimulatedCamera& camera,
                                                const QString& programFolder, const TesterState& st,
                                                QStringList& problems) {
    const QDir folder(programFolder);
    std::optional<SimulatorSettings> s =
        readSimulatorSettings(SettingsFile::load(folder.filePath(u"LYRNEX.ini"_s)), problems);
    if (!s) return s;
    s->knifeFile = folder.absoluteFilePath(s->knifeFile);
    camera.configure(*s, knifeSourceFor(*s, st));
    return s;
}
