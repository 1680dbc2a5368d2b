/*
 * Checks that the declared window tables and the built widgets agree in both directions. Every
 * declared control must have a widget of that object name. Every named widget must be declared,
 * except menus, layouts and Qt's own qt_ children. Every registered handler must sit on an object
 * that can raise its event. fits() matches each event to the widget classes that emit it, and
 * Close matches none.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include "app/registry.h"
#include "core/windows/all_windows.h"
#include "support/fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

namespace {

bool fits(const QObject* o, Event ev) {
    switch (ev) {
        case Event::Click:
            return qobject_cast<const QAbstractButton*>(o) || qobject_cast<const QAction*>(o) ||
                   qobject_cast<const QComboBox*>(o);
        case Event::Change:
            return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QScrollBar*>(o);
        case Event::Timer:
            return qobject_cast<const QTimer*>(o);
        case Event::Close:
            return false;
    }
    // This is reached only for an Event value outside the listed cases.
    return false;
}

struct AllWindows : ::testing::Test {
    FakePorts p;
    Tester t{p.ports()};
    WindowManager wm{t};
    AllWindows() {
        registerAllEvents(t);
        registerWindows(wm);
    }
    // Builds the control's window and looks the control up by object name anywhere under its root.
    // Returns null when no window is built or no child has that name.
    QObject* widget(ControlId c) {
        QWidget* root = wm.build(*c.window);
        return root ? root->findChild<QObject*>(QLatin1String(c.name())) : nullptr;
    }
};

}  // namespace

TEST_F(AllWindows, EveryDeclaredControlHasItsWidget) {
    for (const WindowDecl* w : declaredWindows()) {
        // The test stops at the first window without a builder, since its controls cannot be
        // looked up.
        ASSERT_NE(wm.build(*w), nullptr) << w->name << " has no builder";
        for (int i = 0; i < w->count; ++i)
            EXPECT_NE(widget(ControlId{w, i}), nullptr) << w->name << "::" << w->controls[i];
    }
}

TEST_F(AllWindows, EveryNamedWidgetIsADeclaredControl) {
    for (const WindowDecl* w : declaredWindows()) {
        QWidget* root = wm.build(*w);
        ASSERT_NE(root, nullptr) << w->name;
        for (const QObject* o : root->findChildren<QObject*>()) {
            const QString name = o->objectName();
            // A drop-down menu is no control (its items are), nor is a layout.
            if (name.isEmpty() || name.startsWith(u"qt_") || qobject_cast<const QMenu*>(o) ||
                qobject_cast<const QLayout*>(o))
                continue;
            // control() returns an empty optional for a name the window does not declare.
            EXPECT_TRUE(t.ui[*w].control(name).has_value())
                << w->name << " has a widget " << name.toStdString() << " it does not declare";
        }
    }
}

TEST_F(AllWindows, EveryHandlerHasAControlThatRaisesItsEvent) {
    const auto handlers = t.events.registered();
    ASSERT_FALSE(handlers.empty());
    // Each registered entry pairs a control with an event. A missing widget stops the test there,
    // before fits() is asked.
    for (const auto& [c, ev] : handlers) {
        const QObject* o = widget(c);
        ASSERT_NE(o, nullptr) << c.window->name << "::" << c.name();
        EXPECT_TRUE(fits(o, ev)) << c.window->name << "::" << c.name() << " cannot raise event "
                                 << static_cast<int>(ev);
    }
}
