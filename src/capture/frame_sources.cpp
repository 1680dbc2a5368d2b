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
    t.capture.frame_seq += 1;
    st.frame_ms = t.ports.clock.monotonicMs();
    st.frame_new = true;
}

// A camera's frame is new only when its number differs from the frame's
// before: a camera hands its latest frame out again until the next one comes.
void stampCameraFrame(Tester& t, const CapturedFrame& f) {
    TesterState& st = t.st;
    st.frame_new = f.sequence != t.capture.frame_seq;
    t.capture.frame_seq = f.sequence;
    st.frame_ms = f.capturedMs;
}

void copyScreen(Tester& t, CaptureState::ScreenPos at) {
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
        if (t.capture.cpfix != 0)
            copyScreen(t, t.capture.grab_pos);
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
            stampCameraFrame(t, *slot);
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
    if (t.capture.pnt != 0) {
        t.capture.grab_pos = {t.capture.cpx, t.capture.cpy};
        cp[CURPOS::xp].enabled = cp[CURPOS::yp].enabled = true;
        mode = u"スクロールバー"_s;
    } else {
        if (t.capture.fix_f != 0) {
            t.capture.grab_pos = {t.capture.fix_x, t.capture.fix_y};
        } else {
            const QPoint p = t.ports.screen ? t.ports.screen->mousePos() : QPoint();
            t.capture.grab_pos = {p.x(), p.y()};
            cp[CURPOS::xp].enabled = cp[CURPOS::yp].enabled = false;
        }
        t.capture.cpx = static_cast<std::int16_t>(cp[CURPOS::xp].value);
        t.capture.cpy = static_cast<std::int16_t>(cp[CURPOS::yp].value);
        mode = u"マウス"_s;
    }
    cp[CURPOS::Label7].text = mode;

    // The region must stay on a 1024 x 768 screen; the left and top edges are
    // left to the display.
    if (t.capture.grab_pos.x >= 704) t.capture.grab_pos.x = 703;
    if (t.capture.grab_pos.y >= 528) t.capture.grab_pos.y = 527;

    if (t.capture.fix_f != 0 || t.capture.pnt != 0 || !(t.capture.grab_pos == t.capture.prev_pos)) {
        if (t.capture.fix_f == 1) {
            t.capture.countd -= 1;
            // At or below 0, not only at 0: a saved position must never outlive its count.
            if (t.capture.countd <= 0) {
                t.capture.fix_f = 0;
                cp[CURPOS::Label5].text.clear();
            }
        }
        t.capture.CCount = 0;
    } else {
        t.capture.CCount += 1;
        if (t.capture.CCount > st.cmax) {
            t.capture.fix_x = static_cast<std::int16_t>(t.capture.grab_pos.x);
            t.capture.fix_y = static_cast<std::int16_t>(t.capture.grab_pos.y);
            t.capture.fix_f = 1;
            // A stillness count below 1 still holds the position for one tick.
            t.capture.countd = std::max<std::int16_t>(st.cmax, 1);
            cp[CURPOS::Label5].text = u"マウス位置保存"_s;
        }
    }
    if (t.capture.fix_f == 0) cp[CURPOS::Label5].text.clear();
    t.capture.prev_pos = t.capture.grab_pos;

    copyScreen(t, t.capture.grab_pos);
    t.ui[MainWindow::Timer1].value = st.rf_rate;
}
