#pragma once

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
