#pragma once

#include <QDateTime>

// Wall-clock time for file stamps, a monotonic clock for time-outs, and sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual qint64 monotonicMs() const = 0;
    virtual void sleepMs(int ms) = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    qint64 monotonicMs() const override;
    void sleepMs(int ms) override;
};
