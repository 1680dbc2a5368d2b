#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "core/control_id.h"

class QWidget;
class Tester;
enum class Event;

// Joins one window to its Form: refresh() shows the model in the widgets found
// by objectName (each a control the window declares in core/windows/; a named
// widget the window does not declare is left alone, and the window test
// reports it; two widgets of one name, or a widget built from another window's
// control, stop the program when the window is built), and the operator's
// actions on those widgets become events of the core (Click for buttons, menu
// items, check boxes, option buttons and combo boxes; Change for edited text
// boxes and moved scroll bars; Timer for timers; Close for the window's close
// box). After every event `changed` runs, so that every window can show what
// the handler did.
class FormBinder : public QObject {
public:
    FormBinder(Tester& t, const WindowDecl& window, QWidget* root, std::function<void()> changed);

    void refresh();
    QWidget* root() const { return root_; }
    const WindowDecl& window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectAll();
    void checkBuiltFor(const QObject* o, const QString& name) const;
    void adoptInitialState(QObject* o, ControlId id);
    void fire(ControlId control, Event kind);
    void fireClose();

    Tester& t_;
    const WindowDecl& window_;
    QPointer<QWidget> root_;
    std::function<void()> changed_;
    bool syncing_ = false;
    // What each control's object is, found once when it is bound: a refresh
    // runs after every event and every frame and asks no object again.
    enum class Kind : unsigned char {
        Action,
        Timer,
        Label,
        LineEdit,
        CheckBox,
        Radio,
        Button,
        ScrollBar,
        Progress,
        Combo,
        Widget,
        Other
    };
    static Kind kindOf(QObject* o);
    void showLabelText(std::size_t index, const QString& s);

    std::vector<QPointer<QObject>> objects_;  // by control index
    std::vector<Kind> kinds_;                 // by control index
    std::vector<char> notInForce_;            // text box tinted, by control index
    std::vector<int> fitChars_;               // longest text a fixed-size label was seen to hold
    std::vector<QString> places_;             // "WINDOW.Name", where a text may read otherwise
    // The controls that draw a picture of the core's: repainted at every refresh.
    std::vector<QPointer<QWidget>> repainted_;
};
