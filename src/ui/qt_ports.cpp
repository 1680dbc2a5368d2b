#include "ui/qt_ports.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
QString appTitle() { return u"LYRNEX"_s; }
}  // namespace

void QtOperator::message(const QString& text, Icon icon) {
    if (ending_) return;
    QMessageBox box(QMessageBox::NoIcon, appTitle(), text, QMessageBox::Ok);
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    box.exec();
}

bool QtOperator::ask(const QString& text) {
    if (ending_) return false;
    QMessageBox box(QMessageBox::NoIcon, appTitle(), text, QMessageBox::Yes | QMessageBox::No);
    // The operator reads Japanese; Qt carries no translation of its buttons here.
    box.button(QMessageBox::Yes)->setText(u"はい(&Y)"_s);
    box.button(QMessageBox::No)->setText(u"いいえ(&N)"_s);
    return box.exec() == QMessageBox::Yes;
}

void QtOperator::endRequested() {
    ending_ = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->close();
    }
}

void QtEventPump::processEvents() { QCoreApplication::processEvents(); }
