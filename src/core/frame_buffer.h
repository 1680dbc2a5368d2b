#pragma once

#include <QImage>

// The image area of the main window: 320 pixels wide, the camera frame in rows
// 0-239 and the luminance graph band in rows 240-430. The core owns and paints
// it; the window only shows it. Colours are numbered the way the tester numbers
// them, red + 256 x green + 65536 x blue, so a pixel's grey level (the low 8
// bits of its colour) is its red component.
class FrameBuffer {
public:
    static constexpr int kWidth = 320;
    static constexpr int kFrameHeight = 240;
    static constexpr int kHeight = 431;

    FrameBuffer();

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }

    // The colour red + 256 x green + 65536 x blue of a pixel; -1 outside the area.
    int color(int x, int y) const;
    // Grey level of a pixel: low 8 bits of its colour (255 outside the area).
    int grey(int x, int y) const { return color(x, y) & 0xFF; }

    // Row y as kWidth pixels for reading many at once; nullptr outside the area.
    const QRgb* line(int y) const {
        if (y < 0 || y >= kHeight) return nullptr;
        return reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    }
    static int greyOf(QRgb c) { return qRed(c); }

    // The whole area cleared to black and a picture drawn from its top-left
    // corner, clipped to the area (a null picture leaves it black).
    void replace(const QImage& picture);
    // A picture drawn at (x, y) over what is there.
    void draw(int x, int y, const QImage& picture);
    // The box from (x0, y0) to (x1, y1), corners included, filled with black.
    void fillBlack(int x0, int y0, int x1, int y1);

private:
    QImage image_;
};
