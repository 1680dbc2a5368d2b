/*
 * SystemClock gives wall time from Qt and monotonic milliseconds from steady_clock, and it sleeps
 * by blocking the calling thread.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::monotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepMs(int ms) {
    // Zero or negative durations return at once.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
