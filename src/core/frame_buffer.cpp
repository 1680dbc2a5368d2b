/*
 * Owns a black RGB32 image that pictures are copied onto and whose pixels are read back as tester
 * colour numbers.
 */
#include "core/frame_buffer.h"

#include <QPainter>

FrameBuffer::FrameBuffer() : image_(kWidth, kHeight, QImage::Format_RGB32) {
    image_.fill(Qt::black);
}

int FrameBuffer::color(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return -1;
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    const QRgb c = line[x];
    // For example, pure blue (0, 0, 255) gives 255 << 16 = 16711680.
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

void FrameBuffer::replace(const QImage& picture) {
    image_.fill(Qt::black);
    draw(0, 0, picture);
}

void FrameBuffer::draw(int x, int y, const QImage& picture) {
    if (picture.isNull()) return;
    QPainter p(&image_);
    // Source mode copies the picture's pixels as they are instead of blending them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(x, y, picture);
}

void FrameBuffer::fillBlack(int x0, int y0, int x1, int y1) {
    QPainter p(&image_);
    // A QRect built from two points includes both corners, so (0, 0)-(9, 9) fills 10 by 10 pixels.
    p.fillRect(QRect(QPoint(x0, y0), QPoint(x1, y1)), Qt::black);
}
