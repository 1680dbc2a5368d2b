#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

#include "core/control_id.h"

// What the operator sees, held as plain data so that every operation can be
// driven and checked without a window. Each window of the tester is a Form,
// each of its controls (label, box, button, check box, scroll bar, timer, menu
// item) a Control, declared once in core/windows/. The window layer shows these
// models and forwards the operator's actions back as events.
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
    explicit Form(const WindowDecl& decl);

    QString caption;
    bool shown = false;
    // Asked to come to the front of the other windows; the window layer
    // raises the window and clears this.
    bool toFront = false;

    const WindowDecl& decl() const { return *decl_; }
    const char* name() const { return decl_->name; }

    // A control of this window. A control of another window stops the program
    // with a message naming both: it is a fault of the code, never of the operator.
    Control& operator[](ControlId id);
    const Control& operator[](ControlId id) const;

    // The declared control of this name; nothing for a name the window does
    // not declare (the window layer binds widgets by their objectName).
    std::optional<ControlId> control(QStringView name) const;

    // Whether the core has reached for the control (read or written) since the
    // window was declared: a control it has not starts from what the window's
    // layout gives it.
    bool touched(ControlId id) const { return touched_[static_cast<std::size_t>(check(id))]; }

private:
    int check(ControlId id) const;

    const WindowDecl* decl_;
    std::vector<Control> controls_;
    std::vector<bool> touched_;
};

// Every declared window of the tester (core/windows/all_windows.cpp).
class Forms {
public:
    Forms();

    Form& operator[](const WindowDecl& w);
    const Form& operator[](const WindowDecl& w) const;
    Control& operator[](ControlId id) { return (*this)[*id.window][id]; }
    const Control& operator[](ControlId id) const { return (*this)[*id.window][id]; }

    // The window of this name; nothing for a name no window has.
    Form* find(QStringView name);
    const Form* find(QStringView name) const;

    std::vector<Form>& all() { return forms_; }
    const std::vector<Form>& all() const { return forms_; }

private:
    std::vector<Form> forms_;
};
