/*
 * Encodes a fixed-size 8-bit greyscale image as a BMP file in memory, all little-endian: a 14-byte
 * file header, a 40-byte information header, a 256-entry grey palette, then the pixels. One
 * pointer walks a buffer sized kFileSize up front.
 */
#include "export/grey_bmp.h"

#include <cstring>

namespace greybmp {

namespace {

void put16(char*& p, std::uint16_t v) {
    *p++ = static_cast<char>(v & 0xFF);
    *p++ = static_cast<char>(v >> 8);
}

void put32(char*& p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

QByteArray encode(const std::uint8_t* grey) {
    QByteArray out(kFileSize, Qt::Uninitialized);
    char* p = out.data();
    // File header.
    put16(p, 19778);  // "BM"
    put32(p, kFileSize);
    put16(p, 0);
    put16(p, 0);
    put32(p, kHeaderSize);
    // Information header; a positive height stores the rows bottom-up.
    put32(p, 40);
    put32(p, kWidth);
    put32(p, kHeight);
    put16(p, 1);
    put16(p, 8);
    put32(p, 0);
    put32(p, kWidth * kHeight);
    for (int i = 0; i < 4; ++i) put32(p, 0);  // resolutions, colours used and important
    // Entry c has blue, green and red all equal to c, so each pixel byte is its own grey level.
    for (int c = 0; c < 256; ++c) {
        *p++ = static_cast<char>(c);
        *p++ = static_cast<char>(c);
        *p++ = static_cast<char>(c);
        *p++ = 0;
    }
    // Source row kHeight - 1 is written first, so the source's top row lands at the file's end.
    for (int y = kHeight - 1; y >= 0; --y, p += kWidth)
        std::memcpy(p, grey + static_cast<std::size_t>(y) * kWidth, kWidth);
    return out;
}

}  // namespace greybmp
