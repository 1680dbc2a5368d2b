#pragma once

#include <QImage>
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
// position, asked of the knife source at every frame. Unconfigured, it is the
// machine's cameras unchanged.
class SimulatedCamera final : public CaptureDevice {
public:
    using KnifeSource = std::function<sim::Knife()>;

    // `machine` may be null (no cameras besides the simulated one). The
    // frames are stamped with the clock's monotonic time (-1 without one).
    explicit SimulatedCamera(CaptureDevice* machine, const Clock* clock = nullptr);

    void configure(const SimulatorSettings& settings, KnifeSource knife);
    bool offered() const { return shadowgram_ != nullptr; }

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

    CaptureDevice* machine_;
    const Clock* clock_;
    std::unique_ptr<sim::Shadowgram> shadowgram_;
    KnifeSource knife_;
    bool chosen_ = true;  // device 0 is chosen until another is
    std::uint64_t frame_ = 0;
    QImage image_;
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
