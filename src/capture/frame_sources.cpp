#include "capture/frame_sources.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/curpos.h"
#include "core/windows/main_window.h"
#include "platform/capture_device.h"
#include "platform/clock.h"
#include "platform/frame_sources.h"

using namespace Qt::StringLiterals;

namespace {

// The region copied from the screen is always 320 x 240 and lands on the frame
// rows of the image area; a region the display refuses leaves them black.
// A frame the program took itself (a copy of the screen, the clipboard's
// picture) is a new frame, taken now.
void stampOwnFrame(Tester& t) {
    TesterState& st = t.st;
    st.frame_seq += 1;
    st.frame_ms = t.ports.clock.monotonicMs();
    st.frame_new = true;
}

// A camera's frame is new only when its number differs from the frame's
// before: a camera hands its latest frame out again until the next one comes.
void stampCameraFrame(TesterState& st, const CapturedFrame& f) {
    st.frame_new = f.sequence != st.frame_seq;
    st.frame_seq = f.sequence;
    st.frame_ms = f.capturedMs;
}

void copyScreen(Tester& t, TesterState::ScreenPos at) {
    QImage img;
    if (t.ports.screen)
        img = t.ports.screen->grab(at.x, at.y, FrameBuffer::kWidth, FrameBuffer::kFrameHeight);
    t.frame.fillBlack(0, 0, FrameBuffer::kWidth - 1, FrameBuffer::kFrameHeight - 1);
    t.frame.draw(0, 0, img);
    stampOwnFrame(t);
}

void releaseCamera(Tester& t) {
    if (t.ports.camera) t.ports.camera->stop();
}

// The boxes of CURPOS are read on every grab. A number that does not fit its
// member keeps the member's previous value: a message twenty times a second
// would lock the operator out.
template <typename T>
void readBox(const QString& text, T& member) {
    if (auto v = typedInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
        member = static_cast<T>(*v);
}

}  // namespace

bool AcquireFrame(Tester& t) {
    TesterState& st = t.st;
    st.frame_new = false;
    if (st.G_CUT_F != 0) {
        releaseCamera(t);
        if (t.ui[MainWindow::Check1].checked != 0)
            t.frame.fillBlack(0, FrameBuffer::kFrameHeight, FrameBuffer::kWidth - 1,
                              FrameBuffer::kHeight - 1);
        if (st.cpfix != 0)
            copyScreen(t, st.grab_pos);
        else
            GrabScreen(t);
        return true;
    }

    std::optional<CapturedFrame> slot;  // the program's own clipboard, filled by the camera
    if (CaptureDevice* cam = t.ports.camera) {
        if (st.f_stop == 0 && cam->count() > 0)
            slot = cam->currentFrame();
        else
            cam->stop();
    }
    if (st.C_stop == 0) {
        if (slot) {
            t.frame.replace(slot->image);
            stampCameraFrame(st, *slot);
        } else {
            t.frame.replace(t.ports.clipboard ? t.ports.clipboard->picture() : QImage());
            stampOwnFrame(t);
        }
    }
    return !(slot && st.C_stop == 0 && !st.frame_new);
}

void GrabScreen(Tester& t) {
    TesterState& st = t.st;
    Form& cp = t.ui[CURPOS::window];

    const std::optional<qint64> freeBytes =
        t.ports.memory ? t.ports.memory->freeBytes() : std::optional<qint64>();
    readBox(cp[CURPOS::Text2].text, st.cmax);
    readBox(cp[CURPOS::Text1].text, st.RMEM);
    // Without a reading of the free memory the grab goes ahead unchecked.
    if (freeBytes) {
        cp[CURPOS::Label4].text = u"残ﾒﾓﾘ: "_s +
                                  QString::number(static_cast<double>(*freeBytes) / 1024, 'g', 15) +
                                  u"  KB"_s;
        if (static_cast<qint64>(st.RMEM) * 1024 >= *freeBytes) {
            t.ui[MainWindow::Timer1].value = kLowMemoryIntervalMs;
            return;
        }
    }

    QString mode;
    if (st.pnt != 0) {
        st.grab_pos = {st.cpx, st.cpy};
        cp[CURPOS::xp].enabled = cp[CURPOS::yp].enabled = true;
        mode = u"スクロールバー"_s;
    } else {
        if (st.fix_f != 0) {
            st.grab_pos = {st.fix_x, st.fix_y};
        } else {
            const QPoint p = t.ports.screen ? t.ports.screen->mousePos() : QPoint();
            st.grab_pos = {p.x(), p.y()};
            cp[CURPOS::xp].enabled = cp[CURPOS::yp].enabled = false;
        }
        st.cpx = static_cast<std::int16_t>(cp[CURPOS::xp].value);
        st.cpy = static_cast<std::int16_t>(cp[CURPOS::yp].value);
        mode = u"マウス"_s;
    }
    cp[CURPOS::Label7].text = mode;

    // The region must stay on a 1024 x 768 screen; the left and top edges are
    // left to the display.
    if (st.grab_pos.x >= 704) st.grab_pos.x = 703;
    if (st.grab_pos.y >= 528) st.grab_pos.y = 527;

    if (st.fix_f != 0 || st.pnt != 0 || !(st.grab_pos == st.prev_pos)) {
        if (st.fix_f == 1) {
            st.countd -= 1;
            // At or below 0, not only at 0: a saved position must never outlive its count.
            if (st.countd <= 0) {
                st.fix_f = 0;
                cp[CURPOS::Label5].text.clear();
            }
        }
        st.CCount = 0;
    } else {
        st.CCount += 1;
        if (st.CCount > st.cmax) {
            st.fix_x = static_cast<std::int16_t>(st.grab_pos.x);
            st.fix_y = static_cast<std::int16_t>(st.grab_pos.y);
            st.fix_f = 1;
            // A stillness count below 1 still holds the position for one tick.
            st.countd = std::max<std::int16_t>(st.cmax, 1);
            cp[CURPOS::Label5].text = u"マウス位置保存"_s;
        }
    }
    if (st.fix_f == 0) cp[CURPOS::Label5].text.clear();
    st.prev_pos = st.grab_pos;

    copyScreen(t, st.grab_pos);
    t.ui[MainWindow::Timer1].value = st.grab_interval;
}
