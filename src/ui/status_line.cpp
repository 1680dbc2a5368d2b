#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include "core/windows/main_window.h"
#include "ui/language.h"
#include "ui/qt_ports.h"

// The notices go to the status line of the main window, made at the first
// notice; they stay until the next one. Before the main window exists (or
// after it is gone) a notice has nowhere to go and passes.
void QtOperator::notice(const QString& text) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        if (main && main->objectName() == QLatin1String(MainWindow::window.name)) {
            // Made after the window was shown, the bar shows only when told.
            QStatusBar* bar = main->statusBar();
            bar->show();
            bar->showMessage(lang::shown(text));
            return;
        }
    }
}
