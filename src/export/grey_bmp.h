#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// The image files of the tester: Windows bitmaps of 320 x 240 pixels, 8 bits
// a pixel indexing a palette of 256 greys (entry c is blue = green = red = c),
// rows stored bottom-up, 77,878 bytes in all.
namespace greybmp {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kHeaderSize = 14 + 40 + 256 * 4;  // file header, information header, palette
constexpr int kFileSize = kHeaderSize + kWidth * kHeight;

// The whole file for kWidth x kHeight grey levels given top row first.
QByteArray encode(const std::uint8_t* grey);

}  // namespace greybmp
