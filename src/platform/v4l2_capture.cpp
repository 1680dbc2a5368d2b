/*
 * Finds V4L2 capture nodes in a device folder and streams RGB24 frames from the chosen one through
 * libv4l2. rescan and setIndex pick the device; the stream opens lazily on the first currentFrame
 * call, with memory-mapped buffers where the driver grants them and read() otherwise. Each call
 * drains the frames waiting and keeps only the newest, as a QImage with a running count and a time
 * stamp. Queries and control changes reuse the streaming descriptor when one is open, else open
 * the node briefly; stop releases everything, and failed_ holds off reopening until the device,
 * index or size is chosen again.
 */
#include "platform/v4l2_capture.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// An ioctl interrupted by a signal is repeated, so EINTR never reaches a caller as a failure.
int xioctl(int fd, unsigned long req, void* arg) {
    int r;
    do {
        r = v4l2_ioctl(fd, req, arg);
    } while (r == -1 && errno == EINTR);
    return r;
}

// A device node that can deliver frames, or an empty card text.
QString captureCard(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return {};
    v4l2_capability cap{};
    QString card;
    if (::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
        // With V4L2_CAP_DEVICE_CAPS set, device_caps describes this node rather than the whole
        // device, so a second node of one camera that cannot capture video is left out.
        const std::uint32_t caps =
            (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        const bool canCapture =
            (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & (V4L2_CAP_STREAMING | V4L2_CAP_READWRITE));
        if (canCapture) {
            card =
                QString::fromUtf8(reinterpret_cast<const char*>(cap.card),
                                  static_cast<int>(strnlen(reinterpret_cast<const char*>(cap.card),
                                                           sizeof cap.card)));
            // A driver that gives no card text is still listed, under its path.
            if (card.isEmpty()) card = path;
        }
    }
    ::close(fd);
    return card;
}

// mid(5) skips "video": "video10" gives 10; a name without digits gives 0.
int nodeNumber(const QString& name) { return name.mid(5).toInt(); }

}  // namespace

V4l2Capture::V4l2Capture(QString devDir) : devDir_(std::move(devDir)) { rescan(); }

V4l2Capture::~V4l2Capture() { stop(); }

void V4l2Capture::rescan() {
    stop();
    devices_.clear();
    QStringList nodes =
        QDir(devDir_).entryList({u"video*"_s}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    // Numeric order puts video2 before video10, as plain name order would not.
    std::sort(nodes.begin(), nodes.end(),
              [](const QString& a, const QString& b) { return nodeNumber(a) < nodeNumber(b); });
    for (const QString& n : nodes) {
        const QString path = devDir_ + QLatin1Char('/') + n;
        const QString card = captureCard(path);
        if (!card.isEmpty()) devices_.push_back({path, card});
    }
    // A chosen index beyond the new list falls back to the first device; failed_ is cleared so the
    // next frame request tries to open again.
    if (index_ >= count()) index_ = 0;
    failed_ = false;
}

QString V4l2Capture::name(int index) const {
    if (index < 0 || index >= count()) return {};
    return devices_[static_cast<std::size_t>(index)].card;
}

void V4l2Capture::setIndex(int index) {
    // Choosing the index already in use does nothing, so a running stream is not restarted.
    if (index < 0 || index >= count() || index == index_) return;
    stop();
    index_ = index;
    failed_ = false;
}

void V4l2Capture::setPreviewRate(int fps) {
    if (fps == fps_) return;
    fps_ = fps;
    // A positive rate is applied at once while streaming and otherwise kept for the next
    // startStream; a rate of 0 or less asks nothing of the driver. 15 fps becomes timeperframe {1,
    // 15}.
    if (fd_ >= 0 && fps_ > 0) {
        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        parm.parm.capture.timeperframe = {1, static_cast<std::uint32_t>(fps_)};
        xioctl(fd_, VIDIOC_S_PARM, &parm);  // a camera with a fixed rate keeps its own
    }
}

// Returns the streaming descriptor when one is open (owned false); otherwise opens the chosen
// node, and owned tells the caller to close it.
int V4l2Capture::handle(bool& owned) {
    owned = false;
    if (fd_ >= 0) return fd_;
    if (index_ < 0 || index_ >= count()) return -1;
    const QByteArray path = QFile::encodeName(devices_[static_cast<std::size_t>(index_)].path);
    const int fd = v4l2_open(path.constData(), O_RDWR | O_NONBLOCK);
    owned = fd >= 0;
    return fd;
}

bool V4l2Capture::startStream() {
    bool owned = false;
    const int fd = handle(owned);
    if (fd < 0) return false;
    // The descriptor is adopted as the stream's own, so fail() and stop() close it.
    fd_ = fd;
    // fail() releases whatever was set up so far and sets failed_, so currentFrame does not retry
    // on every call.
    auto fail = [this] {
        stop();
        failed_ = true;
        return false;
    };

    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (xioctl(fd_, VIDIOC_G_FMT, &fmt) != 0) return fail();
    // Without a wanted size the driver's current size is kept; only the pixel format is changed.
    if (wanted_.isValid()) {
        fmt.fmt.pix.width = static_cast<std::uint32_t>(wanted_.width());
        fmt.fmt.pix.height = static_cast<std::uint32_t>(wanted_.height());
    }
    fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may answer with another format; only RGB24 is taken, as takeFrame copies three
    // bytes per pixel.
    if (xioctl(fd_, VIDIOC_S_FMT, &fmt) != 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24)
        return fail();
    size_ = QSize(static_cast<int>(fmt.fmt.pix.width), static_cast<int>(fmt.fmt.pix.height));
    // A driver that reports no row length is given the packed one: width 640 gives at least 1920
    // bytes per row.
    bytesPerLine_ = std::max(static_cast<int>(fmt.fmt.pix.bytesperline), size_.width() * 3);
    if (size_.isEmpty()) return fail();

    if (fps_ > 0) {
        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        parm.parm.capture.timeperframe = {1, static_cast<std::uint32_t>(fps_)};
        xioctl(fd_, VIDIOC_S_PARM, &parm);
    }

    v4l2_requestbuffers req{};
    req.count = 4;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    // The driver may grant another count than 4; an error or 0 buffers switches to read().
    if (xioctl(fd_, VIDIOC_REQBUFS, &req) != 0 || req.count == 0) {
        // Without streaming buffers the frames are read().
        readMode_ = true;
        // One whole frame: 1920 bytes per row times 480 rows is 921600 bytes.
        readBuf_.resize(static_cast<std::size_t>(bytesPerLine_) *
                        static_cast<std::size_t>(size_.height()));
        return true;
    }
    // Each buffer is queried, mapped and queued before STREAMON, so the driver has all of them to
    // fill; a failure part way leaves the mapped ones for stop() to unmap.
    for (std::uint32_t i = 0; i < req.count; ++i) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        b.index = i;
        if (xioctl(fd_, VIDIOC_QUERYBUF, &b) != 0) return fail();
        void* p = v4l2_mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, b.m.offset);
        if (p == MAP_FAILED) return fail();
        buffers_.push_back({p, b.length});
        if (xioctl(fd_, VIDIOC_QBUF, &b) != 0) return fail();
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (xioctl(fd_, VIDIOC_STREAMON, &type) != 0) return fail();
    return true;
}

namespace {

qint64 monotonicNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The driver's time stamp of a buffer when it is taken on the monotonic
// clock (the clock of the program's time-outs), else the time it was taken.
qint64 captureMs(const v4l2_buffer& b) {
    // The driver's stamp is used only when it is on the monotonic clock and not zero: 12 s and
    // 345678 us give 12345 ms.
    if ((b.flags & V4L2_BUF_FLAG_TIMESTAMP_MASK) != V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC ||
        (b.timestamp.tv_sec == 0 && b.timestamp.tv_usec == 0))
        return monotonicNowMs();
    return static_cast<qint64>(b.timestamp.tv_sec) * 1000 +
           static_cast<qint64>(b.timestamp.tv_usec) / 1000;
}

}  // namespace

void V4l2Capture::takeFrame(const unsigned char* data, std::size_t bytes, qint64 capturedMs) {
    // A frame has bytesPerLine_ bytes for each row, padding included; fewer bytes than that cannot
    // fill the picture.
    const std::size_t need =
        static_cast<std::size_t>(bytesPerLine_) * static_cast<std::size_t>(size_.height());
    if (bytes < need) return;  // a torn frame is dropped
    QImage img(size_, QImage::Format_RGB888);
    // Each row copies only width * 3 bytes, leaving out any padding at the row's end.
    for (int y = 0; y < size_.height(); ++y)
        std::memcpy(img.scanLine(y),
                    data + static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerLine_),
                    static_cast<std::size_t>(size_.width()) * 3);
    latest_ = std::move(img);
    latestMs_ = capturedMs;
    // The count rises once per frame taken, so a repeat of the same frame keeps its number.
    ++delivered_;
}

// Takes every frame waiting and keeps only the newest: the tick wants the
// picture of now, not a backlog.
bool V4l2Capture::readLatest() {
    // With no frame ready the non-blocking read fails with EAGAIN, which is not a failure; any
    // other error is.
    if (readMode_) {
        const ssize_t n = v4l2_read(fd_, readBuf_.data(), readBuf_.size());
        if (n > 0) takeFrame(readBuf_.data(), static_cast<std::size_t>(n), monotonicNowMs());
        return n >= 0 || errno == EAGAIN;
    }
    std::optional<v4l2_buffer> newest;
    // The descriptor is non-blocking, so dequeuing stops with EAGAIN once no filled buffer is
    // left.
    for (;;) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        if (xioctl(fd_, VIDIOC_DQBUF, &b) != 0) {
            if (errno != EAGAIN) return false;
            break;
        }
        // An older buffer goes back to the driver as soon as a newer one is out, so it never runs
        // short of buffers to fill.
        if (newest) xioctl(fd_, VIDIOC_QBUF, &*newest);
        newest = b;
    }
    if (!newest) return true;
    // An index outside the mapped buffers is not read but is still queued again.
    if (newest->index < buffers_.size())
        takeFrame(static_cast<const unsigned char*>(buffers_[newest->index].start),
                  newest->bytesused, captureMs(*newest));
    xioctl(fd_, VIDIOC_QBUF, &*newest);
    return true;
}

// Opens the stream on the first call after a stop, unless an earlier failure is still standing.
std::optional<CapturedFrame> V4l2Capture::currentFrame() {
    if (fd_ < 0) {
        if (failed_ || !startStream()) return std::nullopt;
    }
    if (!readLatest()) {
        // Unplugged or broken: stop, and show the last picture no more.
        stop();
        failed_ = true;
        return std::nullopt;
    }
    // Between new frames the last picture is returned again with its old count and time.
    if (latest_.isNull()) return std::nullopt;
    return CapturedFrame{latest_, delivered_, latestMs_};
}

// wanted_, index_, failed_ and the frame count are kept; the next start uses the same device and
// size.
void V4l2Capture::stop() {
    if (fd_ >= 0) {
        if (!buffers_.empty()) {
            // STREAMOFF only in mapped mode: read mode never started streaming.
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            xioctl(fd_, VIDIOC_STREAMOFF, &type);
        }
        for (const Buffer& b : buffers_) v4l2_munmap(b.start, b.length);
        v4l2_close(fd_);
    }
    fd_ = -1;
    buffers_.clear();
    readBuf_.clear();
    readMode_ = false;
    latest_ = QImage();
    latestMs_ = -1;
}

// Sizes the driver lists for RGB24, from the streaming descriptor or a short open of the chosen
// node.
std::vector<QSize> V4l2Capture::frameSizes() {
    std::vector<QSize> sizes;
    bool owned = false;
    const int fd = handle(owned);
    if (fd < 0) return sizes;
    for (std::uint32_t i = 0;; ++i) {
        v4l2_frmsizeenum fs{};
        fs.index = i;
        fs.pixel_format = V4L2_PIX_FMT_RGB24;
        if (xioctl(fd, VIDIOC_ENUM_FRAMESIZES, &fs) != 0) break;
        if (fs.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.emplace_back(static_cast<int>(fs.discrete.width),
                               static_cast<int>(fs.discrete.height));
            continue;
        }
        // A range of sizes: offer the usual ones that fit, and the largest.
        const auto& sw = fs.stepwise;
        // For a range from 160x120 to 1280x1024 this gives 160x120, 320x240, 640x480, 800x600 and
        // 1280x720, then 1280x1024 as the largest.
        for (QSize s : {QSize(160, 120), QSize(320, 240), QSize(640, 480), QSize(800, 600),
                        QSize(1280, 720), QSize(1920, 1080)}) {
            const auto w = static_cast<std::uint32_t>(s.width());
            const auto h = static_cast<std::uint32_t>(s.height());
            if (w >= sw.min_width && w <= sw.max_width && h >= sw.min_height && h <= sw.max_height)
                sizes.push_back(s);
        }
        const QSize largest(static_cast<int>(sw.max_width), static_cast<int>(sw.max_height));
        if (std::find(sizes.begin(), sizes.end(), largest) == sizes.end()) sizes.push_back(largest);
        break;
    }
    if (owned) v4l2_close(fd);
    return sizes;
}

// While streaming, the size in use; otherwise the size the driver currently holds, or empty when
// it cannot be read.
QSize V4l2Capture::frameSize() {
    if (fd_ >= 0) return size_;
    bool owned = false;
    const int fd = handle(owned);
    if (fd < 0) return {};
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    QSize s;
    if (xioctl(fd, VIDIOC_G_FMT, &fmt) == 0)
        s = QSize(static_cast<int>(fmt.fmt.pix.width), static_cast<int>(fmt.fmt.pix.height));
    if (owned) v4l2_close(fd);
    return s;
}

// Restarts the stream at once at the asked size; asking 800x600 and getting 640x480 returns false
// while the stream runs at 640x480.
bool V4l2Capture::setFrameSize(QSize size) {
    if (!size.isValid() || count() == 0) return false;
    stop();
    wanted_ = size;
    failed_ = false;
    // The driver may settle on a neighbouring size; only the asked one counts.
    return startStream() && size_ == size;
}

// Lists the enabled, writable controls of integer, boolean and menu kinds, with their range and
// value.
std::vector<CaptureSetting> V4l2Capture::settings() {
    std::vector<CaptureSetting> out;
    bool owned = false;
    const int fd = handle(owned);
    if (fd < 0) return out;
    v4l2_queryctrl q{};
    // The flag alone asks for the first control; ORing it into the last id found asks for the
    // next, until the driver refuses.
    q.id = V4L2_CTRL_FLAG_NEXT_CTRL;
    while (xioctl(fd, VIDIOC_QUERYCTRL, &q) == 0) {
        const bool usable =
            !(q.flags & (V4L2_CTRL_FLAG_DISABLED | V4L2_CTRL_FLAG_READ_ONLY)) &&
            (q.type == V4L2_CTRL_TYPE_INTEGER || q.type == V4L2_CTRL_TYPE_BOOLEAN ||
             q.type == V4L2_CTRL_TYPE_MENU || q.type == V4L2_CTRL_TYPE_INTEGER_MENU);
        if (usable) {
            v4l2_control c{};
            c.id = q.id;
            // A control whose value cannot be read is shown at its default.
            const int value = xioctl(fd, VIDIOC_G_CTRL, &c) == 0 ? c.value : q.default_value;
            const char* n = reinterpret_cast<const char*>(q.name);
            out.push_back({q.id, QString::fromUtf8(n, static_cast<int>(strnlen(n, sizeof q.name))),
                           q.minimum, q.maximum, value});
        }
        q.id |= V4L2_CTRL_FLAG_NEXT_CTRL;
    }
    if (owned) v4l2_close(fd);
    return out;
}

// Sets one control on the streaming descriptor, or through a short open of the chosen node when
// nothing is streaming.
bool V4l2Capture::setSetting(std::uint32_t id, int value) {
    bool owned = false;
    const int fd = handle(owned);
    if (fd < 0) return false;
    v4l2_control c{};
    c.id = id;
    c.value = value;
    const bool ok = xioctl(fd, VIDIOC_S_CTRL, &c) == 0;
    if (owned) v4l2_close(fd);
    return ok;
}
