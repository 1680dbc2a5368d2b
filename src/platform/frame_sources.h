#pragma once

#include <QImage>
#include <QPoint>
#include <optional>

// The picture another program put on the desktop's clipboard.
class ClipboardPicture {
public:
    virtual ~ClipboardPicture() = default;
    // A null image when the clipboard holds no picture.
    virtual QImage picture() = 0;
};

// The desktop: copies of a region of the screen and the mouse pointer.
class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // The w x h region whose top-left corner is (x, y); a null image when the
    // display refuses the copy.
    virtual QImage grab(int x, int y, int w, int h) = 0;
    virtual QPoint mousePos() = 0;
};

// Free physical memory, which a screen grab needs.
class MemoryGauge {
public:
    virtual ~MemoryGauge() = default;
    // Bytes the system can still hand out; empty when it cannot be read.
    virtual std::optional<qint64> freeBytes() = 0;
};
