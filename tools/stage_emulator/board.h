#pragma once

#include <array>
#include <cstdint>
#include <string>

// The stage controller's command interpreter, as the tester drives it: "C"
// starts a number, which becomes the held pulse count; "A" takes the number as
// a register address and "E" stores it there, the address moving on; "F" and
// "R" set the held direction; "X" and "Y" drive that motor by the held count in
// the held direction; "H", "L", "h", "l" set the speeds; "W" resets.
class Board {
public:
    struct Reply {
        std::string text;    // what goes back on the line
        double delayMs = 0;  // how long the board is busy before answering
    };

    // One received character; the reply is its echo and CR LF.
    Reply feed(char c);

    // One line describing the held state, for the state file.
    std::string describe() const;

    std::int32_t count() const { return count_; }
    char direction() const { return dir_; }
    std::int64_t positionX() const { return x_; }
    std::int64_t positionY() const { return y_; }

private:
    double moveMs(std::int32_t pulses, std::int32_t pulseWidth) const;

    std::int64_t number_ = 0;
    bool inNumber_ = false;
    std::int32_t count_ = 0;
    char dir_ = 'F';
    std::int64_t x_ = 0, y_ = 0;
    std::int32_t maxX_ = 50, minX_ = 50, maxY_ = 50, minY_ = 50;
    int address_ = 0;
    std::array<std::int32_t, 256> registers_{};
};
