#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QString>
#include <algorithm>

#include "core/control_id.h"

// Small builders for named controls: every control is built from its
// declared ControlId (core/windows/) and carries its design name as its
// objectName, so that the binder, the tests and a screenshot can find it. A
// name no window declares does not compile; the window it is declared in goes
// with the widget, and the binder stops the program when a widget is built in
// another window's layout.
namespace ui {

// The property that carries the window a widget was built for.
inline constexpr const char* kWindowProperty = "lyrnexWindow";

template <typename W>
W* named(W* w, ControlId id) {
    w->setObjectName(QLatin1String(id.name()));
    w->setProperty(kWindowProperty, QLatin1String(id.window->name));
    return w;
}

inline QLabel* label(ControlId id, const QString& text = {}) { return named(new QLabel(text), id); }
inline QLineEdit* textBox(ControlId id, const QString& text = {}) {
    return named(new QLineEdit(text), id);
}
inline QPushButton* button(ControlId id, const QString& caption) {
    return named(new QPushButton(caption), id);
}
inline QCheckBox* checkBox(ControlId id, const QString& caption) {
    return named(new QCheckBox(caption), id);
}
inline QRadioButton* option(ControlId id, const QString& caption) {
    return named(new QRadioButton(caption), id);
}
inline QScrollBar* scrollBar(ControlId id, Qt::Orientation o = Qt::Horizontal) {
    return named(new QScrollBar(o), id);
}
inline QComboBox* comboBox(ControlId id) { return named(new QComboBox, id); }

// A caption of two or more lines: it asks its layout for the height of all
// its lines at the width the layout gives it. A plain word-wrapped label is
// laid out at the height of one line and its second line is cut off.
class WrappedLabel final : public QLabel {
public:
    WrappedLabel() { setWordWrap(true); }
    QSize minimumSizeHint() const override {
        QSize s = QLabel::minimumSizeHint();
        if (width() > 0) s.setHeight(std::max(s.height(), heightForWidth(width())));
        return s;
    }

protected:
    // Its lines change with its width.
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        if (e->oldSize().width() != width()) updateGeometry();
    }
};
inline QLabel* wrappedLabel(ControlId id) { return named(new WrappedLabel, id); }

}  // namespace ui
