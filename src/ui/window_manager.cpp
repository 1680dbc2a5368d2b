#include "ui/window_manager.h"

#include <QApplication>
#include <QWidget>

#include "core/tester.h"
#include "ui/form_binder.h"

WindowManager::~WindowManager() {
    for (auto& [decl, b] : binders_) {
        if (QWidget* w = b->root()) delete w;  // the binder is the window's child
    }
}

QWidget* WindowManager::build(const WindowDecl& window) {
    if (auto it = binders_.find(&window); it != binders_.end()) return it->second->root();
    auto it = builders_.find(&window);
    if (it == builders_.end()) return nullptr;
    QWidget* w = it->second(t_);
    w->setObjectName(QLatin1String(window.name));
    binders_[&window] = new FormBinder(t_, window, w, [this] { refreshAll(); });
    return w;
}

QWidget* WindowManager::window(const WindowDecl& window) const {
    auto it = binders_.find(&window);
    return it == binders_.end() ? nullptr : it->second->root();
}

void WindowManager::refreshAll() {
    if (refreshing_) return;
    refreshing_ = true;
    for (const auto& step : steps_) step(t_);
    for (const Form& f : t_.ui.all()) {
        if (f.shown && !binders_.count(&f.decl())) build(f.decl());
    }
    for (auto& [decl, b] : binders_) {
        QWidget* w = b->root();
        if (!w) continue;
        Form& f = t_.ui[*decl];
        const bool shown = f.shown;
        b->refresh();
        if (shown && !w->isVisible()) w->show();
        if (!shown && w->isVisible()) w->hide();
        if (f.toFront) {
            f.toFront = false;
            if (shown) {
                w->raise();
                w->activateWindow();
                // A message box that waits for the operator stays in front.
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != w) {
                    modal->raise();
                    modal->activateWindow();
                }
            }
        }
    }
    refreshing_ = false;
}
