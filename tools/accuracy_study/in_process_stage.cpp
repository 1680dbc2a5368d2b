/*
 * Emulates the stage's serial line on the program's clock. InProcessStage::open hands out an
 * InProcessPort bound to the stage. Each written byte is charged its line time and fed to the
 * shared StageMotion, and its reply is held until the move ends. A read then charges the wait
 * until the reply's last byte, plus the read interval, or the whole timeout when nothing is due in
 * time. spend turns these fractional charges into whole-millisecond clock sleeps and carries the
 * remainder.
 */
#include "in_process_stage.h"

#include <cmath>

#include "platform/clock.h"

class InProcessPort final : public SerialPort {
public:
    explicit InProcessPort(InProcessStage& stage) : stage_(stage) {}
    int handle() const override { return 3; }
    bool configure(std::int32_t) override { return true; }

    WriteResult writeByte(char byte) override {
        stage_.spend(InProcessStage::kByteMs);
        const double now = static_cast<double>(stage_.clock_.monotonicMs());
        const Board::Reply r = stage_.motion_.feed(byte, now);
        reply_ = QByteArray::fromStdString(r.text);
        // The board answers once its move has ended.
        replyAt_ = std::max(now, stage_.motion_.motionEndMs());
        pending_ = true;
        return {true, 1};
    }

    ReadResult read(int maxBytes, int intervalMs, std::int64_t totalMs) override {
        const double now = static_cast<double>(stage_.clock_.monotonicMs());
        // Time from now until the reply's last byte arrives. For example, a 3-byte reply due 100
        // ms from now gives about 103.1 ms.
        const double last =
            replyAt_ - now + InProcessStage::kByteMs * static_cast<double>(reply_.size());
        if (!pending_ || last > static_cast<double>(totalMs)) {
            stage_.spend(static_cast<double>(totalMs));
            return {true, {}};
        }
        pending_ = false;
        // A negative wait (a reply already due) adds only the interval. With last 103.1, interval
        // 20 and total 1000, this charges 123.1 ms.
        stage_.spend(std::min(std::max(0.0, last) + intervalMs, static_cast<double>(totalMs)));
        return {true, reply_.left(maxBytes)};
    }

private:
    InProcessStage& stage_;
    QByteArray reply_;
    double replyAt_ = 0;
    bool pending_ = false;
};

InProcessStage::InProcessStage(Clock& clock, StageAxis x, StageAxis y)
    : clock_(clock), motion_(x, y) {}

std::unique_ptr<SerialPort> InProcessStage::open(const QString&) {
    return std::make_unique<InProcessPort>(*this);
}

void InProcessStage::spend(double ms) {
    owed_ += ms;
    // Example: 0.7 owed plus 1.04 gives 1.74, so the clock sleeps 1 ms and 0.74 is carried.
    const double whole = std::floor(owed_);
    if (whole >= 1) {
        owed_ -= whole;
        clock_.sleepMs(static_cast<int>(whole));
    }
}
