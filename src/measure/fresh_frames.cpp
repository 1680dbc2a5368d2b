#include "measure/fresh_frames.h"

#include <algorithm>

#include "capture/frame_tick.h"
#include "core/operator.h"
#include "core/tester.h"
#include "platform/clock.h"

namespace {

// How long the wait sleeps between two looks at the camera: short once frames
// are wanted, longer while the stage settles (the picture stays live).
constexpr qint64 kPollMs = 2;
constexpr qint64 kSettlePollMs = 20;

}  // namespace

std::int32_t ReadingSettleMs(const TesterState& s) {
    return s.test_mode != 0 ? 0 : std::max<std::int32_t>(0, s.SETTLE);
}

bool TakeFreshFrames(Tester& t, int count, std::int32_t settleMs,
                     const std::function<void()>& onFrame) {
    if (count <= 0) return true;
    TesterState& st = t.st;
    Clock& clock = t.ports.clock;
    const qint64 start = clock.monotonicMs();
    const qint64 from = start + std::max<std::int32_t>(0, settleMs);
    qint64 lastNew = start;
    int taken = 0;
    for (;;) {
        if (st.shutting_down) return false;
        st.frame_new = false;  // a tick refused inside another brings nothing
        FrameTick(t);
        const qint64 now = clock.monotonicMs();
        if (st.frame_new) {
            lastNew = now;
            // A source that does not say when its frame was exposed is taken
            // at its arrival.
            const qint64 exposed = st.frame_ms >= 0 ? st.frame_ms : now;
            if (exposed >= from) {
                if (onFrame) onFrame();
                if (st.G_CUT_F == 1) clock.sleepMs(st.rf_rate);
                if (++taken == count) return true;
                continue;
            }
        } else if (now - lastNew >= kCameraSilentMs) {
            t.ports.op.message(QString::fromUtf8(kCameraSilent));
            st.JIDOUF = 0;
            return false;
        }
        clock.sleepMs(static_cast<int>(now < from ? std::min(kSettlePollMs, from - now) : kPollMs));
    }
}
