/*
 * Keeps the frame picture, black from construction; color() packs a pixel with red in the low
 * byte, or gives -1 outside the picture.
 */
#include "capture/frame_buffer.h"

FrameBuffer::FrameBuffer() : image_(kWidth, kHeight, QImage::Format_RGB32) { image_.fill(Qt::black); }

int FrameBuffer::color(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return -1;
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    const QRgb c = line[x];
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}
