#include "sim/simulated_camera.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <charconv>
#include <cmath>

#include "core/settings_file.h"
#include "core/tester_state.h"
#include "platform/clock.h"

using namespace Qt::StringLiterals;

SimulatedCamera::SimulatedCamera(CaptureDevice* machine, const Clock* clock)
    : machine_(machine), clock_(clock) {}

void SimulatedCamera::configure(const SimulatorSettings& settings, KnifeSource knife) {
    shadowgram_ = std::make_unique<sim::Shadowgram>(settings.mirror, settings.look);
    knife_ = std::move(knife);
    chosen_ = true;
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
    const sim::Knife k = knife_ ? knife_() : sim::Knife{};
    shadowgram_->renderInto(image_, k, frame_++);
    return CapturedFrame{image_, frame_, clock_ ? clock_->monotonicMs() : -1};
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
