#pragma once

#include <QObject>
#include <QPointer>
#include <QHash>
#include <QString>

#include <functional>

class QWidget;
class Tester;

// Joins one window to its Form: refresh() shows the model in the widgets found
// by objectName, and the operator's actions on those widgets become events of
// the core (Click for buttons, menu items, check boxes, option buttons and combo
// boxes; Change for edited text boxes and moved scroll bars; Timer for timers;
// Close for the window's close box). After every event `changed` runs, so that
// every window can show what the handler did.
class FormBinder : public QObject {
public:
    FormBinder(Tester& t, QString form, QWidget* root, std::function<void()> changed);

    void refresh();
    QWidget* root() const { return root_; }
    const QString& form() const { return form_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectAll();
    void adoptInitialState(QObject* o, const QString& name);
    void fire(const QString& control, int kind);

    Tester& t_;
    QString form_;
    QPointer<QWidget> root_;
    std::function<void()> changed_;
    bool syncing_ = false;
    QHash<QString, QPointer<QObject>> objects_;
};
