#include "ui/window_manager.h"

#include <QWidget>

#include "core/tester.h"
#include "ui/form_binder.h"

WindowManager::~WindowManager() {
    for (auto& [name, b] : binders_) {
        if (QWidget* w = b->root()) delete w;  // the binder is the window's child
    }
}

QWidget* WindowManager::build(const QString& form) {
    if (auto it = binders_.find(form); it != binders_.end()) return it->second->root();
    auto it = builders_.find(form);
    if (it == builders_.end()) return nullptr;
    QWidget* w = it->second(t_);
    w->setObjectName(form);
    binders_[form] = new FormBinder(t_, form, w, [this] { refreshAll(); });
    return w;
}

QWidget* WindowManager::window(const QString& form) const {
    auto it = binders_.find(form);
    return it == binders_.end() ? nullptr : it->second->root();
}

void WindowManager::refreshAll() {
    if (refreshing_) return;
    refreshing_ = true;
    for (const auto& [name, f] : t_.ui.all()) {
        if (f.shown && !binders_.count(name)) build(name);
    }
    for (auto& [name, b] : binders_) {
        QWidget* w = b->root();
        if (!w) continue;
        Form& f = t_.ui[name];
        const bool shown = f.shown;
        b->refresh();
        if (shown && !w->isVisible()) w->show();
        if (!shown && w->isVisible()) w->hide();
        if (f.toFront) {
            f.toFront = false;
            if (shown) {
                w->raise();
                w->activateWindow();
            }
        }
    }
    refreshing_ = false;
}
