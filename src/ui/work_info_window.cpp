// The internal-data window WORKINF: four fixed-pitch panels and "非表示".
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "app/tester.h"
#include "app/work_info.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using ui::u;

namespace {

// Key presses in WORKINF move the stage as they do in the main window: every
// key event of this window, whichever control has the focus, is sent on to the
// main window's own widget (objectName "MainWindow") and goes no further here.
class KeyForwarder : public QObject {
public:
    explicit KeyForwarder(QWidget* window) : QObject(window), window_(window) {}

    void watch(QWidget* w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
        QWidget* main = mainWindow();
        if (!main || main == window_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                       static_cast<ushort>(k->count()));
        QCoreApplication::sendEvent(main, &copy);
        return true;
    }

private:
    static QWidget* mainWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("MainWindow")) return w;
        return nullptr;
    }
    QWidget* window_;
};

QLabel* panel(const char* name, const char* caption) {
    QLabel* l = ui::label(name, u(caption));
    // IPAGothic by name: the generic monospace family has no Japanese glyphs.
    QFont f(QStringLiteral("IPAGothic"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    l->setFont(f);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(180);
    return l;
}

QWidget* buildWorkInfo(Tester&) {
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setWindowTitle(u("内部データ表示"));
    auto* v = new QVBoxLayout(w);
    v->setSpacing(4);
    v->addWidget(panel("Label1", "内部データ"), 3);
    v->addWidget(panel("Label2", "送受信情報"), 2);
    v->addWidget(panel("Label3", "履歴"), 4);
    v->addWidget(panel("Label4", "ｴｺｰ"), 4);
    v->addWidget(ui::button("Command1", u("非表示")));
    auto* keys = new KeyForwarder(w);
    keys->watch(w);
    for (QWidget* c : w->findChildren<QWidget*>()) keys->watch(c);
    return w;
}

}  // namespace

void registerWorkInfoWindow(WindowManager& wm) {
    wm.add(QString::fromUtf8(kWorkInfoForm), buildWorkInfo);
}
