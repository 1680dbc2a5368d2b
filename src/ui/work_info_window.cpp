// The internal-data window WORKINF: four fixed-pitch panels and "非表示".
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/workinf.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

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
            if (w->objectName() == QLatin1String(MainWindow::window.name)) return w;
        return nullptr;
    }
    QWidget* window_;
};

// The read-outs end their lines with CR, which a QLabel does not break on:
// the panel paints its lines itself.
class Panel : public QLabel {
public:
    Panel(const QString& caption, int lines) : QLabel(caption), lines_(lines) {}

    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(QLatin1Char('0')) * 24 + 2 * frameWidth() + 4,
                fm.lineSpacing() * lines_ + 2 * frameWidth() + 4};
    }
    // Every line of the read-out stays visible.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(font());
        const QRect area = contentsRect().adjusted(2, 2, -2, -2);
        int y = area.top() + fm.ascent();
        const QStringList lines = text().split(QLatin1Char('\r'));
        for (const QString& line : lines) {
            if (y - fm.ascent() > area.bottom()) break;
            QString shown = line;
            shown.remove(QLatin1Char('\n'));
            p.drawText(area.left(), y, shown);
            y += fm.lineSpacing();
        }
    }

private:
    int lines_;
};

QLabel* panel(ControlId id, const char* caption, int lines) {
    QLabel* l = ui::named(new Panel(QString::fromUtf8(caption), lines), id);
    // IPAGothic by name: the generic monospace family has no Japanese glyphs.
    QFont f(u"IPAGothic"_s);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    l->setFont(f);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QWidget* buildWorkInfo(Tester&) {
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setWindowTitle(u"内部データ表示"_s);
    auto* v = new QVBoxLayout(w);
    v->setSpacing(4);
    // Each panel is as tall as the lines its read-out holds.
    v->addWidget(panel(WORKINF::StageInfo, "内部データ", 11));
    v->addWidget(panel(WORKINF::ExchangeInfo, "送受信情報", 5));
    v->addWidget(panel(WORKINF::CommandHistory, "履歴", 17));
    v->addWidget(panel(WORKINF::Echoes, "ｴｺｰ", 16));
    v->addWidget(ui::button(WORKINF::Hide, u"非表示"_s));
    auto* keys = new KeyForwarder(w);
    keys->watch(w);
    for (QWidget* c : w->findChildren<QWidget*>()) keys->watch(c);
    return w;
}

}  // namespace

void registerWorkInfoWindow(WindowManager& wm) { wm.add(WORKINF::window, buildWorkInfo); }
