#pragma once

#include "platform/frame_sources.h"

// The desktop clipboard through QClipboard.
class QtClipboardPicture final : public ClipboardPicture {
  public:
    QImage picture() override;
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
