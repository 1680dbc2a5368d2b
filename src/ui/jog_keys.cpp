#include "ui/jog_keys.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "core/tester.h"
#include "platform/clock.h"
#include "stage/jog.h"

namespace {

int keyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        default:
            return 0;
    }
}

// Watches the whole application and takes the key presses meant for one
// window. Qt offers a key press first to the focused control and then, when
// that control ignores it, to each parent in turn; the filter sees every one of
// those deliveries, so a delivery to a parent of the last receiver of the same
// press is the same key travelling up, not a new one.
class JogKeyFilter final : public QObject {
public:
    JogKeyFilter(Tester& t, QWidget* window, std::function<void()> changed)
        : QObject(window), t_(t), window_(window), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) {
            lastPress_ = nullptr;
            lastReceiver_ = nullptr;
            return false;
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!window_ || w->window() != window_ || inDock(w)) return false;
        const bool travelling = event == lastPress_ && lastReceiver_ && lastReceiver_ != w &&
                                w->isAncestorOf(lastReceiver_);
        lastPress_ = event;
        lastReceiver_ = w;
        if (travelling) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A move holds the window for as long as the controller takes to
        // answer; the key repeats of a held arrow pile up meanwhile. Those that
        // came while the last move was exchanged are dropped, so the stage
        // stops when the key is released. A press of its own always moves.
        if (key->isAutoRepeat() && key->timestamp() != 0 && key->timestamp() <= busyUntil_)
            return false;
        const qint64 start = nowMs();
        if (!forwardJogKey(t_, key)) return false;
        busyUntil_ = key->timestamp() + static_cast<quint64>(std::max<qint64>(0, nowMs() - start));
        if (changed_) changed_();
        return false;
    }

private:
    // A window docked in the main window keeps its keys (the arrows of a
    // list, of a text box).
    bool inDock(const QWidget* w) const {
        for (; w && w != window_; w = w->parentWidget())
            if (qobject_cast<const QDockWidget*>(w)) return true;
        return false;
    }

    qint64 nowMs() const {
        return t_.ports.clock.monotonicMs();
        return 0;
    }

    Tester& t_;
    QPointer<QWidget> window_;
    std::function<void()> changed_;
    const QEvent* lastPress_ = nullptr;
    QPointer<QWidget> lastReceiver_;
    // The key-event time (the window system's milliseconds) until which the
    // last move was being exchanged.
    quint64 busyUntil_ = 0;
};

}  // namespace

int jogShiftState(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    return (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) +
           (m & Qt::AltModifier ? 4 : 0);
}

bool forwardJogKey(Tester& t, const QKeyEvent* e) {
    const int code = keyCode(e->key());
    if (code == 0) return false;
    return KeyDown(t, code, jogShiftState(e));
}

void installJogKeys(Tester& t, QWidget* window, std::function<void()> changed) {
    if (!window || !qApp) return;
    qApp->installEventFilter(new JogKeyFilter(t, window, std::move(changed)));
}
