#pragma once

#include <QString>
#include <QStringList>

#include <map>

// What the operator sees, held as plain data so that every operation can be
// driven and checked without a window. Each window of the tester is a Form,
// each of its controls (label, box, button, check box, scroll bar, timer, menu
// item) a Control under its own name. The window layer shows these models
// and forwards the operator's actions back as events.
struct Control {
    QString text;  // caption of a label, button or menu item; content of a text box
    bool visible = true;
    bool enabled = true;
    int checked = 0;  // check box, option button or checked menu item: 1 = on

    // Text box: false while its text is not the value in force (the box is
    // shown marked, the tool tip says which value stands).
    bool inForce = true;
    QString toolTip;

    // Scroll bar: range and value. Timer: value is the interval in ms.
    int min = 0;
    int max = 0;
    int value = 0;

    // Combo box: its items and the selected index (-1 = none).
    QStringList items;
    int listIndex = -1;
};

class Form {
public:
    QString caption;
    bool shown = false;
    // Asked to come to the front of the other windows; the window layer
    // raises the window and clears this.
    bool toFront = false;

    // The control of this name, created on first use.
    Control& operator[](const QString& name) { return controls_[name]; }
    Control& operator[](const char* name) { return controls_[QString::fromUtf8(name)]; }
    const Control* find(const QString& name) const;

    const std::map<QString, Control>& controls() const { return controls_; }

private:
    std::map<QString, Control> controls_;
};

// Every window of the tester by its name ("MainWindow", "WORKINF", "MIRROR", ...).
class Forms {
public:
    Form& operator[](const QString& name) { return forms_[name]; }
    Form& operator[](const char* name) { return forms_[QString::fromUtf8(name)]; }
    const Form* find(const QString& name) const;
    const std::map<QString, Form>& all() const { return forms_; }

private:
    std::map<QString, Form> forms_;
};
