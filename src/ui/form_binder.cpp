#include "ui/form_binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include "core/controls.h"
#include "core/events.h"
#include "core/tester.h"

FormBinder::FormBinder(Tester& t, const WindowDecl& window, QWidget* root,
                       std::function<void()> changed)
    : QObject(root),
      t_(t),
      window_(window),
      root_(root),
      changed_(std::move(changed)),
      objects_(static_cast<std::size_t>(window.count)) {
    root_->installEventFilter(this);
    connectAll();
}

void FormBinder::fire(ControlId control, Event kind) {
    t_.events.fire(control, kind);
    if (changed_) changed_();
}

void FormBinder::fireClose() {
    t_.events.fire(window_, Event::Close);
    if (changed_) changed_();
}

void FormBinder::connectAll() {
    for (QObject* o : root_->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        // A drop-down menu opens and closes itself; binding its visibility would
        // close it again on the next refresh. Its menu action carries its state.
        if (qobject_cast<QMenu*>(o)) continue;
        const auto declared = t_.ui[window_].control(name);
        if (!declared) continue;
        const ControlId id = *declared;
        QPointer<QObject>& slot = objects_[static_cast<std::size_t>(id.index)];
        if (slot) continue;
        slot = o;
        adoptInitialState(o, id);
        if (auto* a = qobject_cast<QAction*>(o)) {
            connect(a, &QAction::triggered, this, [this, id] { fire(id, Event::Click); });
        } else if (auto* cb = qobject_cast<QCheckBox*>(o)) {
            connect(cb, &QCheckBox::clicked, this, [this, id](bool on) {
                t_.ui[id].checked = on ? 1 : 0;
                fire(id, Event::Click);
            });
        } else if (auto* rb = qobject_cast<QRadioButton*>(o)) {
            connect(rb, &QRadioButton::clicked, this, [this, id](bool on) {
                t_.ui[id].checked = on ? 1 : 0;
                fire(id, Event::Click);
            });
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            connect(b, &QAbstractButton::clicked, this, [this, id] { fire(id, Event::Click); });
        } else if (auto* le = qobject_cast<QLineEdit*>(o)) {
            connect(le, &QLineEdit::textEdited, this, [this, id](const QString& s) {
                t_.ui[id].text = s;
                fire(id, Event::Change);
            });
        } else if (auto* sb = qobject_cast<QScrollBar*>(o)) {
            connect(sb, &QScrollBar::valueChanged, this, [this, id](int v) {
                if (syncing_) return;
                setScrollValue(t_, id, v);
                if (changed_) changed_();
            });
        } else if (auto* co = qobject_cast<QComboBox*>(o)) {
            connect(co, qOverload<int>(&QComboBox::activated), this, [this, id](int i) {
                t_.ui[id].listIndex = i;
                fire(id, Event::Click);
            });
        } else if (auto* tm = qobject_cast<QTimer*>(o)) {
            connect(tm, &QTimer::timeout, this, [this, id] { fire(id, Event::Timer); });
        }
    }
}

// A control the core has not touched yet starts from what the layout gave it.
void FormBinder::adoptInitialState(QObject* o, ControlId id) {
    Form& f = t_.ui[window_];
    if (f.touched(id)) return;
    Control& c = f[id];
    if (auto* a = qobject_cast<QAction*>(o)) {
        c.text = a->text();
        c.checked = a->isChecked() ? 1 : 0;
        return;
    }
    if (auto* tm = qobject_cast<QTimer*>(o)) {
        c.enabled = false;
        c.value = tm->interval();
        return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return;
    c.visible = !w->isHidden();
    c.enabled = w->isEnabled();
    if (auto* l = qobject_cast<QLabel*>(w)) c.text = l->text();
    if (auto* le = qobject_cast<QLineEdit*>(w)) c.text = le->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        c.text = b->text();
        c.checked = b->isChecked() ? 1 : 0;
    }
    if (auto* pb = qobject_cast<QProgressBar*>(w)) {
        c.min = pb->minimum();
        c.max = pb->maximum();
        c.value = pb->value();
    }
    if (auto* sb = qobject_cast<QScrollBar*>(w)) {
        c.min = sb->minimum();
        c.max = sb->maximum();
        c.value = sb->value();
    }
    if (auto* co = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < co->count(); ++i) c.items << co->itemText(i);
        c.listIndex = co->currentIndex();
    }
}

bool FormBinder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == root_ && event->type() == QEvent::Close) {
        // The close box: a window without its own Close handler is simply hidden.
        const bool own = t_.events.has(window_, Event::Close);
        if (!own) t_.ui[window_].shown = false;
        fireClose();
        // A handler that keeps its window open (a question answered No) refuses the close.
        if (own && t_.ui[window_].shown) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {
template <typename W>
void setTextIfChanged(W* w, const QString& s) {
    if (w->text() != s) w->setText(s);
}

// A text box whose text is not the value in force is tinted red; its tool tip
// names the value that stands.
void showInForce(QLineEdit* e, const Control& c) {
    if (e->toolTip() != c.toolTip) e->setToolTip(c.toolTip);
    const bool marked = e->property("notInForce").toBool();
    if (marked == !c.inForce) return;
    e->setProperty("notInForce", !c.inForce);
    if (c.inForce) {
        e->setPalette(QPalette());
        return;
    }
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, QColor(255, 200, 200));
    e->setPalette(pal);
}
}  // namespace

void FormBinder::refresh() {
    if (!root_) return;
    syncing_ = true;
    const Form& f = t_.ui[window_];
    if (!f.caption.isEmpty() && root_->windowTitle() != f.caption) root_->setWindowTitle(f.caption);
    for (int i = 0; i < window_.count; ++i) {
        QObject* o = objects_[static_cast<std::size_t>(i)];
        if (!o) continue;
        const ControlId id{&window_, i};
        const Control& c = f[id];
        const bool clickable = t_.events.has(id, Event::Click);
        if (auto* a = qobject_cast<QAction*>(o)) {
            if (!c.text.isEmpty()) a->setText(c.text);
            a->setEnabled(c.enabled && (clickable || a->menu()));
            a->setVisible(c.visible);
            if (a->isCheckable()) a->setChecked(c.checked != 0);
            continue;
        }
        if (auto* tm = qobject_cast<QTimer*>(o)) {
            if (tm->interval() != c.value) tm->setInterval(c.value);
            const bool run = c.enabled && c.value > 0;
            if (run && !tm->isActive()) tm->start();
            if (!run && tm->isActive()) tm->stop();
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            setTextIfChanged(l, c.text);
        } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
            setTextIfChanged(le, c.text);
            showInForce(le, c);
        } else if (auto* cb = qobject_cast<QCheckBox*>(w)) {
            if (!c.text.isEmpty()) setTextIfChanged(cb, c.text);
            cb->setChecked(c.checked != 0);
        } else if (auto* rb = qobject_cast<QRadioButton*>(w)) {
            if (!c.text.isEmpty()) setTextIfChanged(rb, c.text);
            rb->setChecked(c.checked != 0);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!c.text.isEmpty()) setTextIfChanged(b, c.text);
            w->setEnabled(c.enabled && clickable);
        } else if (auto* sb = qobject_cast<QScrollBar*>(w)) {
            if (sb->minimum() != c.min || sb->maximum() != c.max) sb->setRange(c.min, c.max);
            if (sb->value() != c.value) sb->setValue(c.value);
        } else if (auto* pb = qobject_cast<QProgressBar*>(w)) {
            if (pb->minimum() != c.min || pb->maximum() != c.max) pb->setRange(c.min, c.max);
            if (pb->value() != c.value) pb->setValue(c.value);
        } else if (auto* co = qobject_cast<QComboBox*>(w)) {
            QStringList now;
            for (int i = 0; i < co->count(); ++i) now << co->itemText(i);
            if (now != c.items) {
                co->clear();
                co->addItems(c.items);
            }
            if (co->currentIndex() != c.listIndex) co->setCurrentIndex(c.listIndex);
        }
        if (!qobject_cast<QAbstractButton*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QRadioButton*>(w)) {
            if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
        }
        if (w != root_.data() && w->isVisibleTo(root_) != c.visible) w->setVisible(c.visible);
    }
    for (QObject* o : std::as_const(objects_)) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->property("repaintOnRefresh").toBool()) w->update();
    }
    syncing_ = false;
}
