#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>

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

}  // namespace ui
