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

// Small builders for named controls: every control carries its own name as
// its objectName, so that the binder, the tests and a screenshot can find it.
namespace ui {

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

inline QLabel* label(const char* name, const QString& text = {}) {
    return named(new QLabel(text), name);
}
inline QLineEdit* textBox(const char* name, const QString& text = {}) {
    return named(new QLineEdit(text), name);
}
inline QPushButton* button(const char* name, const QString& caption) {
    return named(new QPushButton(caption), name);
}
inline QCheckBox* checkBox(const char* name, const QString& caption) {
    return named(new QCheckBox(caption), name);
}
inline QRadioButton* option(const char* name, const QString& caption) {
    return named(new QRadioButton(caption), name);
}
inline QScrollBar* scrollBar(const char* name, Qt::Orientation o = Qt::Horizontal) {
    return named(new QScrollBar(o), name);
}
inline QComboBox* comboBox(const char* name) { return named(new QComboBox, name); }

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
inline QLabel* wrappedLabel(const char* name) { return named(new WrappedLabel, name); }

}  // namespace ui
