/*
 * Interprets the controller's command characters one at a time. Digits after "C" build a number,
 * capped at 0x7FFFFFFF, that is also the held count, and each letter then acts on that number.
 * Every character is echoed with CR LF, and an "X" or "Y" move adds a busy time worked out from
 * the count and the low speed value.
 */
#include "board.h"

#include <cstdio>

namespace {
// The speed values are pulse widths in units of 0.02 ms.
constexpr double kWidthUnitMs = 0.02;
}  // namespace

// A width below 1 counts as 1; 800 pulses at width 50 take 800 × 50 × 0.02 = 800 ms.
double Board::moveMs(std::int32_t pulses, std::int32_t pulseWidth) const {
    if (pulseWidth < 1) pulseWidth = 1;
    return static_cast<double>(pulses) * pulseWidth * kWidthUnitMs;
}

Board::Reply Board::feed(char c) {
    Reply r;
    r.text = std::string(1, c) + "\r\n";
    // Digits that come outside a number are echoed but change nothing.
    if (c >= '0' && c <= '9') {
        if (inNumber_) {
            number_ = number_ * 10 + (c - '0');
            if (number_ > 0x7FFFFFFF) number_ = 0x7FFFFFFF;
            count_ = static_cast<std::int32_t>(number_);
        }
        return r;
    }
    // Any letter ends the number, but number_ keeps its value, so "C12A" or "C12H" uses 12.
    inNumber_ = false;
    switch (c) {
        case 'C':
            inNumber_ = true;
            number_ = 0;
            count_ = 0;
            break;
        case 'A':
            address_ = static_cast<int>(number_ & 0xFF);
            break;
        case 'E':
            registers_[static_cast<std::size_t>(address_ & 0xFF)] =
                static_cast<std::int32_t>(number_);
            // The address wraps from 255 to 0, so successive "E"s fill consecutive registers.
            address_ = (address_ + 1) & 0xFF;
            break;
        case 'F':
        case 'R':
            dir_ = c;
            break;
        case 'X':
            x_ += dir_ == 'F' ? count_ : -count_;
            r.delayMs = moveMs(count_, minX_);
            break;
        case 'Y':
            y_ += dir_ == 'F' ? count_ : -count_;
            r.delayMs = moveMs(count_, minY_);
            break;
        case 'H':
            maxX_ = static_cast<std::int32_t>(number_);
            break;
        case 'L':
            minX_ = static_cast<std::int32_t>(number_);
            break;
        case 'h':
            maxY_ = static_cast<std::int32_t>(number_);
            break;
        case 'l':
            minY_ = static_cast<std::int32_t>(number_);
            break;
        // The reset clears count, direction and address but keeps positions and speeds.
        case 'W':
            number_ = 0;
            count_ = 0;
            dir_ = 'F';
            address_ = 0;
            break;
        default:
            break;
    }
    return r;
}

std::string Board::describe() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "count=%d dir=%c x=%lld y=%lld\n", count_, dir_,
                  static_cast<long long>(x_), static_cast<long long>(y_));
    return buf;
}
