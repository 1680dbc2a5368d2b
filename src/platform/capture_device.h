#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// One adjustable setting of a camera (brightness, contrast, gain, exposure...).
struct CaptureSetting {
    std::uint32_t id = 0;
    QString name;
    int min = 0;
    int max = 0;
    int value = 0;
};

// One frame as the device delivered it. The numbers let a reader tell a new
// frame from the same one handed out again (a camera gives its latest frame
// whenever it is asked, however often) and know when the frame was exposed.
struct CapturedFrame {
    QImage image;
    // Counts the frames the device delivered, from 1: the same number is the
    // same frame again.
    std::uint64_t sequence = 0;
    // When the frame was exposed, in milliseconds of the monotonic clock
    // (Clock::monotonicMs); -1 when the device cannot say.
    qint64 capturedMs = -1;
};

// The capture devices of the machine and the selected one's live picture.
// The device list is read by rescan(); the selected device streams from the
// first currentFrame() until stop() or until another device, size or rate is
// chosen.
class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;

    virtual void rescan() = 0;
    virtual int count() const = 0;
    virtual QString name(int index) const = 0;
    // An index outside the list leaves the selection as it was.
    virtual void setIndex(int index) = 0;
    virtual int index() const = 0;
    // Frames per second; 0 or less leaves the device's own rate.
    virtual void setPreviewRate(int fps) = 0;

    // The latest frame the selected device delivered, with its number and
    // capture time; empty before the first one or when the device cannot
    // stream. Asked again before a new frame came, it gives the same frame.
    virtual std::optional<CapturedFrame> currentFrame() = 0;
    virtual void stop() = 0;

    virtual std::vector<QSize> frameSizes() = 0;
    virtual QSize frameSize() = 0;
    virtual bool setFrameSize(QSize size) = 0;

    virtual std::vector<CaptureSetting> settings() = 0;
    virtual bool setSetting(std::uint32_t id, int value) = 0;
};
