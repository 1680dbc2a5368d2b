#pragma once

#include <QImage>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "platform/capture_device.h"
#include "sim/shadowgram.h"
#include "sim/simulator_settings.h"

class Clock;
struct TesterState;

// The capture devices of the machine with the simulated tester's camera in
// front: once configured, "Simulated mirror" is device 0 and the machine's
// cameras follow from 1. Its frames are the shadowgram at the knife's true
// position. Unconfigured, it is the machine's cameras unchanged.
//
// With a clock and FPS above 0 it behaves as a real camera (CameraTiming):
// frame k is exposed over the frame period ending at epoch + k x period and
// delivered LATENCY frames later; asked before the next frame is due it hands
// out the same frame again. Each frame integrates the light over its exposure
// (the knife seen at four moments of it), and sees the knife shifted by the
// stage's ringing after its last move (found where the knife was last seen
// moving), by the null's drift since the camera started and by the air's
// shimmer of that frame. Frames are stamped with the end of their exposure.
// Without a clock, or with FPS 0, every request is a new frame seen at that
// instant.
class SimulatedCamera final : public CaptureDevice {
public:
    // Where the knife stands now.
    using KnifeSource = std::function<sim::Knife()>;
    // Where the knife stood at a moment of the clock (ms).
    using KnifeHistory = std::function<sim::Knife(double ms)>;

    // `machine` may be null (no cameras besides the simulated one). The
    // frames are stamped with the clock's monotonic time (-1 without one).
    explicit SimulatedCamera(CaptureDevice* machine, const Clock* clock = nullptr);

    // A source that only knows the present is asked at every request; the
    // camera remembers what it saw for the frames exposed before.
    void configure(const SimulatorSettings& settings, KnifeSource knife);
    // A source that knows where the knife stood at any recent moment (the
    // in-process stage): exposures during a move see the knife on its way.
    void configure(const SimulatorSettings& settings, KnifeHistory knife);
    bool offered() const { return shadowgram_ != nullptr; }

    // The mirror turned in its cell by hand (degrees), as the next frame
    // shows it; 0 when nothing is simulated.
    void setRotation(double degrees);
    double rotation() const;
    // The simulated mirror, its rotation as it stands; nothing when none.
    std::optional<sim::Mirror> mirror() const;

    // How far the null has drifted along Y (mm) at a moment of the clock,
    // since the camera's first frame; 0 without a clock.
    double nullDriftMm(qint64 ms) const;

    void rescan() override;
    int count() const override;
    QString name(int index) const override;
    void setIndex(int index) override;
    int index() const override;
    void setPreviewRate(int fps) override;
    std::optional<CapturedFrame> currentFrame() override;
    void stop() override;
    std::vector<QSize> frameSizes() override;
    QSize frameSize() override;
    bool setFrameSize(QSize size) override;
    std::vector<CaptureSetting> settings() override;
    bool setSetting(std::uint32_t id, int value) override;

private:
    bool simulatedChosen() const { return offered() && chosen_; }
    void start(const SimulatorSettings& settings);
    // The true knife at `ms`, from the history or from what was seen.
    sim::Knife rawKnife(double ms) const;
    // The knife as the frame sees it at `ms`: ringing, drift and shimmer added.
    sim::Knife seenKnife(double ms);
    void advanceSeeing(double gapMs);
    double gauss();

    CaptureDevice* machine_;
    const Clock* clock_;
    std::unique_ptr<sim::Shadowgram> shadowgram_;
    KnifeSource knife_;
    KnifeHistory history_;
    CameraTiming timing_;
    bool chosen_ = true;  // device 0 is chosen until another is
    std::uint64_t frame_ = 0;
    QImage image_;
    // The frame timeline.
    bool started_ = false;
    double epochMs_ = 0;
    double startMs_ = 0;
    std::int64_t lastFrame_ = 0;
    qint64 capturedMs_ = -1;
    double lastRequestMs_ = 0;
    // What a present-only source showed, oldest first: (ms, knife).
    std::deque<std::pair<double, sim::Knife>> seen_;
    // The last move seen: the knife before it, when it ended, which way.
    sim::Knife lastRaw_;
    bool haveRaw_ = false;
    double ringStartMs_ = 0;
    double ringSign_ = 0;
    // The shimmer: its present shift (mm) and the random stream.
    double seeing_ = 0;
    std::uint64_t random_ = 0;
};

inline constexpr const char* kSimulatedCameraName = "Simulated mirror";

// The true knife position the simulated camera sees, as the settings say:
// the emulator's published file ("X Y" mm), read at every frame, or the
// program's own position model plus ORIGIN_X and ORIGIN_Y. When the file
// cannot be read (no emulator runs) the program's model stands in.
SimulatedCamera::KnifeSource knifeSourceFor(const SimulatorSettings& settings,
                                            const TesterState& st);

// The simulated tester of a program folder: when its LYRNEX.ini has a
// section [SIMULATOR], the camera offers "Simulated mirror", its knife file
// taken relative to the folder. The messages about malformed values are added
// to `problems`, to be shown once the main window stands.
std::optional<SimulatorSettings> setUpSimulator(SimulatedCamera& camera,
                                                const QString& programFolder, const TesterState& st,
                                                QStringList& problems);

// The emulator's published position file: "X Y", mm; nothing when it cannot
// be read.
std::optional<sim::Knife> readKnifeFile(const QString& path);
