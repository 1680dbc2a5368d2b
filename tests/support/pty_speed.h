#pragma once

#include <QString>
#include <cstdint>

// A pseudo-terminal pair owned by a test: the program opens the slave side by
// its path, and the test looks at the line speed from the master side, as the
// far end of a serial cable would see it.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0; }
    QString slavePath() const { return slave_; }
    // The output speed of the line, read through termios2 (-1 on failure).
    std::int64_t farEndSpeed() const;
    bool setSpeed(std::int32_t baud);

private:
    int master_ = -1;
    QString slave_;
};
