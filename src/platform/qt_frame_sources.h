#pragma once

#include "platform/frame_sources.h"

// The desktop clipboard through QClipboard. Reading a picture from the desktop
// means a transfer from the program that owns it and a decode (a screenshot
// takes tens of milliseconds): the picture is read once, when the clipboard
// changes, and kept for the frame ticks that follow. Only its top-left `keep`
// pixels are kept (a frame shows no more of it), so that what a tick costs does
// not depend on how large a picture the operator copied.
class QtClipboardPicture final : public ClipboardPicture {
public:
    explicit QtClipboardPicture(QSize keep = {}) : keep_(keep) {}
    ~QtClipboardPicture() override;
    QtClipboardPicture(const QtClipboardPicture&) = delete;
    QtClipboardPicture& operator=(const QtClipboardPicture&) = delete;
    QImage picture() override;

private:
    QSize keep_;
    QMetaObject::Connection changed_;
    bool fresh_ = false;  // picture_ is what the clipboard holds
    QImage picture_;
};

// The primary screen through QScreen::grabWindow and QCursor (X11; under
// Wayland the compositor refuses the copy and the frame comes back null).
class QtScreenSource final : public ScreenSource {
public:
    QImage grab(int x, int y, int w, int h) override;
    QPoint mousePos() override;
};

// MemAvailable of /proc/meminfo.
class ProcMemoryGauge final : public MemoryGauge {
public:
    explicit ProcMemoryGauge(QString path = QStringLiteral("/proc/meminfo"))
        : path_(std::move(path)) {}
    std::optional<qint64> freeBytes() override;

    // The MemAvailable line of a meminfo text, in bytes.
    static std::optional<qint64> parseMemAvailable(const QByteArray& meminfo);

private:
    QString path_;
};
