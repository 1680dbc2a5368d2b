#include "ui/qt_ports.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "ui/language.h"

using namespace Qt::StringLiterals;

namespace {
QString appTitle() { return u"LYRNEX"_s; }

// The window a message box belongs to: the modal window in front (a dialog
// that asked), else the active window, else the main window or any other
// window on the screen. A box with no parent is made transient for Qt's hidden
// group leader, and without a window manager nothing keeps it above the main
// window: the program would look frozen behind it.
QWidget* ownerWindow() {
    if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) return w;
    if (QWidget* w = QApplication::activeWindow(); w && w->isVisible()) return w;
    QWidget* any = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<QMessageBox*>(w)) continue;
        if (qobject_cast<QMainWindow*>(w)) return w;
        if (!any) any = w;
    }
    return any;
}

// A box in front of every window of the program, owned by ownerWindow().
// It lives on the heap: should its owner go while the box waits, the owner
// takes the box with it.
QPointer<QMessageBox> newBox(const QString& text, QMessageBox::StandardButtons buttons) {
    return new QMessageBox(QMessageBox::NoIcon, appTitle(), lang::shown(text), buttons,
                           ownerWindow());
}

// Shows the box over every window of the program, waits for it, and ends it.
int runInFront(QPointer<QMessageBox> box) {
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    box->raise();
    box->activateWindow();
    const int answer = box->exec();
    delete box.data();
    return answer;
}
}  // namespace

void QtOperator::message(const QString& text, Icon icon) {
    if (ending_) return;
    QPointer<QMessageBox> box = newBox(text, QMessageBox::Ok);
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Information:
            box->setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box->setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box->setIcon(QMessageBox::Critical);
            break;
    }
    runInFront(box);
}

bool QtOperator::ask(const QString& text) {
    if (ending_) return false;
    QPointer<QMessageBox> box = newBox(text, QMessageBox::Yes | QMessageBox::No);
    // Qt carries no Japanese for its buttons here.
    box->button(QMessageBox::Yes)->setText(lang::shown(u"はい(&Y)"_s));
    box->button(QMessageBox::No)->setText(lang::shown(u"いいえ(&N)"_s));
    return runInFront(box) == QMessageBox::Yes;
}

void QtOperator::endRequested() {
    ending_ = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->close();
    }
}

void QtEventPump::processEvents() { QCoreApplication::processEvents(); }
