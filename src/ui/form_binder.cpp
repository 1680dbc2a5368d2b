/*
 * Binds the widgets of one built window to the core's controls of that window, in both directions.
 * The constructor walks the named children once. For each matched widget it records the control
 * index with its kind and place, takes over the layout's start state, and connects signals so that
 * user actions write the control and fire the core's event. refresh copies the core's state back
 * into every bound widget, with syncing_ set so that scroll bars moved by the copy report nothing.
 * The close box passes through eventFilter, so a Close handler can keep the window open.
 */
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
#include "ui/language.h"
#include "ui/widgets.h"

// Every per-control vector is sized to the window's control count, so one index addresses a
// control's widget, kind, red mark, fitted length and place alike. Being parented to root, the
// binder is deleted with the window.
FormBinder::FormBinder(Tester& t, const WindowDecl& window, QWidget* root,
                       std::function<void()> changed)
    : QObject(root),
      t_(t),
      window_(window),
      root_(root),
      changed_(std::move(changed)),
      objects_(static_cast<std::size_t>(window.count)),
      kinds_(static_cast<std::size_t>(window.count), Kind::Other),
      notInForce_(static_cast<std::size_t>(window.count), 0),
      fitChars_(static_cast<std::size_t>(window.count), 0),
      places_(static_cast<std::size_t>(window.count)) {
    // Without this filter on the root, eventFilter would never see the close box's Close event.
    root_->installEventFilter(this);
    connectAll();
    // After the controls took their Japanese start texts from the layout.
    lang::translateFixedTexts(root_);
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
    // findChildren searches recursively, so widgets inside group boxes are bound too; names
    // starting with qt_ belong to Qt's internal objects.
    for (QObject* o : root_->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        // A drop-down menu opens and closes itself; binding its visibility would
        // close it again on the next refresh. Its menu action carries its state.
        if (qobject_cast<QMenu*>(o)) continue;
        checkBuiltFor(o, name);
        // checkBuiltFor runs before this lookup, so even a name the window does not declare is
        // checked, and is then left unbound.
        const auto declared = t_.ui[window_].control(name);
        if (!declared) continue;
        const ControlId id = *declared;
        QPointer<QObject>& slot = objects_[static_cast<std::size_t>(id.index)];
        // A second widget of the name would never be shown nor heard: a fault
        // of the layout code, which stops the program as a control looked up
        // in another window does.
        if (slot)
            qFatal("LYRNEX: window %s has two widgets named %s", window_.name, qPrintable(name));
        slot = o;
        // The kind is fixed here, so refresh can use static casts by kind instead of a
        // qobject_cast on every frame.
        kinds_[static_cast<std::size_t>(id.index)] = kindOf(o);
        places_[static_cast<std::size_t>(id.index)] = QLatin1String(window_.name) + u'.' + name;
        adoptInitialState(o, id);
        if (o->isWidgetType() && o->property("repaintOnRefresh").toBool())
            repainted_.emplace_back(static_cast<QWidget*>(o));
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
            // textEdited fires only on typing, not on setText, so refresh writing the text back
            // raises no Change.
            connect(le, &QLineEdit::textEdited, this, [this, id](const QString& s) {
                t_.ui[id].text = s;
                fire(id, Event::Change);
            });
        } else if (auto* sb = qobject_cast<QScrollBar*>(o)) {
            connect(sb, &QScrollBar::valueChanged, this, [this, id](int v) {
                // valueChanged also fires on setValue and setRange, so refresh's own updates are
                // dropped here. A user's move reaches setScrollValue and changed_, without a fire
                // call.
                if (syncing_) return;
                setScrollValue(t_, id, v);
                if (changed_) changed_();
            });
        } else if (auto* co = qobject_cast<QComboBox*>(o)) {
            // activated, unlike currentIndexChanged, fires only on the user's choice, so refresh
            // setting the index raises no Click.
            connect(co, qOverload<int>(&QComboBox::activated), this, [this, id](int i) {
                t_.ui[id].listIndex = i;
                fire(id, Event::Click);
            });
        } else if (auto* tm = qobject_cast<QTimer*>(o)) {
            connect(tm, &QTimer::timeout, this, [this, id] { fire(id, Event::Timer); });
        }
    }
}

// A widget built from another window's control (ui::named) would be bound to
// this window's control of the same name, or to none.
void FormBinder::checkBuiltFor(const QObject* o, const QString& name) const {
    const QVariant builtFor = o->property(ui::kWindowProperty);
    // A widget without the property passes; only one marked for a different window stops the
    // program.
    if (builtFor.isValid() && builtFor.toString() != QLatin1String(window_.name))
        qFatal("LYRNEX: control %s of window %s built in window %s", qPrintable(name),
               qPrintable(builtFor.toString()), window_.name);
}

// QCheckBox and QRadioButton must come before QAbstractButton. Any other widget falls to Widget,
// which refresh still enables and shows or hides.
FormBinder::Kind FormBinder::kindOf(QObject* o) {
    if (qobject_cast<QAction*>(o)) return Kind::Action;
    if (qobject_cast<QTimer*>(o)) return Kind::Timer;
    if (qobject_cast<QLabel*>(o)) return Kind::Label;
    if (qobject_cast<QLineEdit*>(o)) return Kind::LineEdit;
    if (qobject_cast<QCheckBox*>(o)) return Kind::CheckBox;
    if (qobject_cast<QRadioButton*>(o)) return Kind::Radio;
    if (qobject_cast<QAbstractButton*>(o)) return Kind::Button;
    if (qobject_cast<QScrollBar*>(o)) return Kind::ScrollBar;
    if (qobject_cast<QProgressBar*>(o)) return Kind::Progress;
    if (qobject_cast<QComboBox*>(o)) return Kind::Combo;
    if (o->isWidgetType()) return Kind::Widget;
    return Kind::Other;
}

// A control the core has not touched yet starts from what the layout gave it.
void FormBinder::adoptInitialState(QObject* o, ControlId id) {
    // Once the core has touched a control its own state wins. Otherwise, for example, a progress
    // bar built with Qt's default range 0 to 100 starts its control at 0 to 100.
    Form& f = t_.ui[window_];
    if (f.touched(id)) return;
    Control& c = f[id];
    if (auto* a = qobject_cast<QAction*>(o)) {
        c.text = a->text();
        c.checked = a->isChecked() ? 1 : 0;
        return;
    }
    if (auto* tm = qobject_cast<QTimer*>(o)) {
        // A timer starts disabled with the layout's interval, so refresh keeps it stopped until
        // the core enables it.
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
    // Comparing first spares a setText, and its relayout, on every refresh when nothing changed.
    if (w->text() != s) w->setText(s);
}

// A text box whose text is not the value in force is tinted red; its tool tip
// names the value that stands.
void showInForce(QLineEdit* e, const Control& c, char& marked) {
    if (const QString tip = lang::shown(c.toolTip); e->toolTip() != tip) e->setToolTip(tip);
    // marked records the red tint, so the palette changes only when inForce flips; a box not in
    // force with marked 0 is tinted and marked becomes 1.
    if ((marked != 0) == !c.inForce) return;
    marked = c.inForce ? 0 : 1;
    if (c.inForce) {
        e->setPalette(QPalette());
        return;
    }
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, QColor(255, 200, 200));
    e->setPalette(pal);
}
}  // namespace

// A label of fixed size (a read-out sized for its widest expected text) is
// widened for a wider text rather than cutting it. Only a text longer than any
// it held before is measured, by the advances of its characters (each cached
// by the font): no second shaping of the text on every frame.
void FormBinder::showLabelText(std::size_t index, const QString& s) {
    auto* l = static_cast<QLabel*>(objects_[index].data());
    if (l->text() == s) return;
    l->setText(s);
    // For example, after a 10-character text, a new 8-character text is not measured.
    if (s.size() <= fitChars_[index]) return;
    fitChars_[index] = static_cast<int>(s.size());
    // Only a label whose minimum and maximum widths are equal, that does not wrap and has one
    // line, is widened.
    if (l->minimumWidth() != l->maximumWidth() || l->wordWrap() || s.contains(QLatin1Char('\n')))
        return;
    const QFontMetrics fm = l->fontMetrics();
    // QLabel documents this effective indent: its own indent if set, else half an x width when
    // framed, else zero.
    const int indent = l->indent() >= 0      ? l->indent()
                       : l->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2
                                             : 0;
    const int room = l->contentsRect().width() - 2 * l->margin() - indent;
    int need = 0;
    for (const QChar c : s) need += fm.horizontalAdvance(c);
    // For example, a room of 100 and a need of 130 widen a 120-pixel label to 150.
    if (need > room) l->setFixedWidth(l->width() + need - room);
}

void FormBinder::refresh() {
    if (!root_) return;
    syncing_ = true;
    const Form& f = t_.ui[window_];
    // The texts of the core are Japanese; the operator reads them in the
    // language of the windows (text boxes hold what the operator typed).
    if (const QString title = lang::shown(f.caption);
        !title.isEmpty() && root_->windowTitle() != title)
        root_->setWindowTitle(title);
    for (int i = 0; i < window_.count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        QObject* o = objects_[index];
        if (!o) continue;
        const ControlId id{&window_, i};
        const Control& c = f[id];
        const Kind kind = kinds_[index];
        if (kind == Kind::Action) {
            auto* a = static_cast<QAction*>(o);
            // An action is enabled only if the core handles its click or it opens a submenu.
            const bool clickable = t_.events.has(id, Event::Click);
            if (!c.text.isEmpty()) a->setText(lang::shownInMenu(c.text));
            a->setEnabled(c.enabled && (clickable || a->menu()));
            a->setVisible(c.visible);
            if (a->isCheckable()) a->setChecked(c.checked != 0);
            continue;
        }
        if (kind == Kind::Timer) {
            auto* tm = static_cast<QTimer*>(o);
            if (tm->interval() != c.value) tm->setInterval(c.value);
            // A timer runs only while enabled with a positive interval; a value of 0 stops it even
            // when enabled.
            const bool run = c.enabled && c.value > 0;
            if (run && !tm->isActive()) tm->start();
            if (!run && tm->isActive()) tm->stop();
            continue;
        }
        if (kind == Kind::Other) continue;
        auto* w = static_cast<QWidget*>(o);
        switch (kind) {
            case Kind::Label:
                showLabelText(index, lang::shownAt(c.text, places_[index]));
                break;
            case Kind::LineEdit: {
                auto* le = static_cast<QLineEdit*>(w);
                setTextIfChanged(le, c.text);
                showInForce(le, c, notInForce_[index]);
                break;
            }
            case Kind::CheckBox:
            case Kind::Radio: {
                auto* b = static_cast<QAbstractButton*>(w);
                if (!c.text.isEmpty()) setTextIfChanged(b, lang::shownAt(c.text, places_[index]));
                b->setChecked(c.checked != 0);
                break;
            }
            case Kind::Button: {
                auto* b = static_cast<QAbstractButton*>(w);
                if (!c.text.isEmpty()) setTextIfChanged(b, lang::shownAt(c.text, places_[index]));
                // A button without a Click handler stays greyed out, which is why the general
                // enable below skips buttons.
                w->setEnabled(c.enabled && t_.events.has(id, Event::Click));
                break;
            }
            case Kind::ScrollBar: {
                auto* sb = static_cast<QScrollBar*>(w);
                if (sb->minimum() != c.min || sb->maximum() != c.max) sb->setRange(c.min, c.max);
                if (sb->value() != c.value) sb->setValue(c.value);
                break;
            }
            case Kind::Progress: {
                auto* pb = static_cast<QProgressBar*>(w);
                if (pb->minimum() != c.min || pb->maximum() != c.max) pb->setRange(c.min, c.max);
                if (pb->value() != c.value) pb->setValue(c.value);
                break;
            }
            case Kind::Combo: {
                auto* co = static_cast<QComboBox*>(w);
                QStringList now;
                for (int k = 0; k < co->count(); ++k) now << co->itemText(k);
                QStringList items;
                for (const QString& item : c.items) items << lang::shown(item);
                // Items are compared after translation, so the list is rebuilt only when the shown
                // texts differ; the index is set after any rebuild.
                if (now != items) {
                    co->clear();
                    co->addItems(items);
                }
                if (co->currentIndex() != c.listIndex) co->setCurrentIndex(c.listIndex);
                break;
            }
            default:
                break;
        }
        if (kind != Kind::Button && w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
        // The root itself is never shown or hidden here; isVisibleTo compares the child's own
        // state whether or not the root is on screen.
        if (w != root_.data() && w->isVisibleTo(root_) != c.visible) w->setVisible(c.visible);
    }
    // Views marked repaintOnRefresh redraw on every refresh, since the images they reference
    // change without any call on the widget.
    for (QWidget* w : std::as_const(repainted_))
        if (w) w->update();
    syncing_ = false;
}
