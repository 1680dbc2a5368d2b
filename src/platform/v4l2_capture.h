#pragma once

#include <cstddef>

#include "platform/capture_device.h"

// Cameras through V4L2. libv4l2 converts whatever the camera sends into RGB24.
// The devices are the /dev/video* nodes that can capture, named by the card
// text of VIDIOC_QUERYCAP.
class V4l2Capture final : public CaptureDevice {
public:
    explicit V4l2Capture(QString devDir = QStringLiteral("/dev"));
    ~V4l2Capture() override;
    V4l2Capture(const V4l2Capture&) = delete;
    V4l2Capture& operator=(const V4l2Capture&) = delete;

    void rescan() override;
    int count() const override { return static_cast<int>(devices_.size()); }
    QString name(int index) const override;
    void setIndex(int index) override;
    int index() const override { return index_; }
    void setPreviewRate(int fps) override;

    std::optional<CapturedFrame> currentFrame() override;
    void stop() override;

    std::vector<QSize> frameSizes() override;
    QSize frameSize() override;
    bool setFrameSize(QSize size) override;

    std::vector<CaptureSetting> settings() override;
    bool setSetting(std::uint32_t id, int value) override;

private:
    struct Device {
        QString path;
        QString card;
    };
    struct Buffer {
        void* start = nullptr;
        std::size_t length = 0;
    };

    bool startStream();
    void takeFrame(const unsigned char* data, std::size_t bytes, qint64 capturedMs);
    bool readLatest();
    // The streaming handle when there is one, else a fresh handle that
    // `owned` reports for closing; -1 without a device.
    int handle(bool& owned);

    QString devDir_;
    std::vector<Device> devices_;
    int index_ = 0;
    int fps_ = 0;
    QSize wanted_;
    int fd_ = -1;
    bool failed_ = false;  // the device refused to stream: no retry until something changes
    bool readMode_ = false;
    std::vector<Buffer> buffers_;
    std::vector<unsigned char> readBuf_;
    QSize size_;
    int bytesPerLine_ = 0;
    QImage latest_;
    std::uint64_t delivered_ = 0;  // frames taken, never reset: the latest frame's number
    qint64 latestMs_ = -1;
};
