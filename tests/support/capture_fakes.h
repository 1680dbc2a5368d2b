#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <optional>
#include <vector>

#include "fakes.h"
#include "platform/capture_device.h"
#include "platform/frame_sources.h"

// A camera whose devices, frame, sizes and settings a test sets.
class FakeCamera final : public CaptureDevice {
public:
    QStringList names;
    int idx = 0;
    int fps = 0;
    std::optional<QImage> frame;
    int frameCalls = 0;
    // Each call delivers a new frame (numbered by the call), taken at the
    // clock's time when there is a clock; `repeat` hands the last one out
    // again, as a camera does before its next frame comes.
    bool repeat = false;
    const Clock* clock = nullptr;
    // With a clock and a period: a new frame every periodMs of the clock's
    // time from the first call, as a camera streaming at its frame rate.
    int periodMs = 0;
    std::uint64_t sequence = 0;
    qint64 capturedMs = -1;
    qint64 epochMs = 0;
    int stops = 0;
    int rescans = 0;
    std::vector<QSize> sizes;
    QSize size;
    bool acceptSize = true;
    std::vector<CaptureSetting> controls;

    void rescan() override { ++rescans; }
    int count() const override { return static_cast<int>(names.size()); }
    QString name(int i) const override { return names.value(i); }
    void setIndex(int i) override {
        if (i >= 0 && i < count()) idx = i;
    }
    int index() const override { return idx; }
    void setPreviewRate(int f) override { fps = f; }
    std::optional<CapturedFrame> currentFrame() override {
        ++frameCalls;
        if (!frame) return std::nullopt;
        if (periodMs > 0 && clock) {
            const qint64 now = clock->monotonicMs();
            if (sequence == 0) epochMs = now;
            sequence = static_cast<std::uint64_t>((now - epochMs) / periodMs) + 1;
            capturedMs = epochMs + static_cast<qint64>(sequence - 1) * periodMs;
        } else if (!repeat || sequence == 0) {
            ++sequence;
            capturedMs = clock ? clock->monotonicMs() : -1;
        }
        return CapturedFrame{*frame, sequence, capturedMs};
    }
    void stop() override { ++stops; }
    std::vector<QSize> frameSizes() override { return sizes; }
    QSize frameSize() override { return size; }
    bool setFrameSize(QSize s) override {
        if (acceptSize) size = s;
        return acceptSize;
    }
    std::vector<CaptureSetting> settings() override { return controls; }
    bool setSetting(std::uint32_t id, int value) override {
        for (auto& c : controls)
            if (c.id == id) c.value = value;
        return true;
    }
};

class FakeClipboard final : public ClipboardPicture {
public:
    QImage pic;
    QImage picture() override { return pic; }
};

// The screen is one colour per grab, with red = the grab's x mod 256, so a
// test can tell where a region came from; the mouse sits where the test puts it.
class FakeScreen final : public ScreenSource {
public:
    QPoint mouse;
    std::vector<QPoint> grabs;
    QImage grab(int x, int y, int w, int h) override {
        grabs.emplace_back(x, y);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(qRgb(x & 0xFF, y & 0xFF, 7));
        return img;
    }
    QPoint mousePos() override { return mouse; }
};

class FakeMemory final : public MemoryGauge {
public:
    std::optional<qint64> bytes = qint64(4) * 1024 * 1024 * 1024;
    std::optional<qint64> freeBytes() override { return bytes; }
};

// FakePorts with every frame source.
struct CaptureFakePorts : FakePorts {
    FakeCamera camera;
    FakeClipboard clipboard;
    FakeScreen screen;
    FakeMemory memory;
    Ports ports() {
        Ports p = FakePorts::ports();
        p.camera = &camera;
        p.clipboard = &clipboard;
        p.screen = &screen;
        p.memory = &memory;
        return p;
    }
};
