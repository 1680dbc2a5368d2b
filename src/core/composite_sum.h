#pragma once

#include <QImage>
#include <QRgb>
#include <algorithm>
#include <cstdint>
#include <vector>

// The composite's accumulator: per pixel of the camera frame (rows 0-239,
// columns 0-319) the sum of the grey levels of the frames added so far. Sums
// of up to 32767 frames of 255 stay exact in a double.
class CompositeSum {
public:
    static constexpr int kRows = 240;
    static constexpr int kCols = 320;

    CompositeSum() : v_(static_cast<std::size_t>(kRows) * kCols, 0.0) {}

    double& operator()(int r, int c) { return v_[static_cast<std::size_t>(r) * kCols + c]; }
    double operator()(int r, int c) const { return v_[static_cast<std::size_t>(r) * kCols + c]; }
    double* row(int r) { return v_.data() + static_cast<std::size_t>(r) * kCols; }
    const double* row(int r) const { return v_.data() + static_cast<std::size_t>(r) * kCols; }
    void clear() { std::fill(v_.begin(), v_.end(), 0.0); }

private:
    std::vector<double> v_;
};

// The grey levels of one 320 x 240 picture, top row first, one byte a pixel.
using GreyPicture = std::vector<std::uint8_t>;

// Paints grey levels into a 320 x 240 picture, red = green = blue = the level.
inline void paintGrey(const GreyPicture& grey, QImage& picture) {
    constexpr int w = CompositeSum::kCols, h = CompositeSum::kRows;
    if (grey.size() != static_cast<std::size_t>(w) * h) return;
    if (picture.size() != QSize(w, h) || picture.format() != QImage::Format_RGB32)
        picture = QImage(w, h, QImage::Format_RGB32);
    const std::uint8_t* g = grey.data();
    for (int r = 0; r < h; ++r) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(r));
        for (int c = 0; c < w; ++c, ++g) line[c] = 0xFF000000u | (*g * 0x010101u);
    }
}
