// Takes the README's screenshot: LYRNEX's own windows on the simulated tester
// (the emulator's stage on a pseudo-terminal, the simulated camera), an
// operator's search recording the nulls of three zones, the record list, the
// knife-position graph and the strip chart docked in the main window's
// workspace as a first start lays them out; then the whole X screen is
// grabbed. With a second file name, the figure window 面精度 of the same three
// records is grabbed into it as well.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/startup.h"
#include "capture/frame_tick.h"
#include "core/tester.h"
#include "core/windows/data.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "core/windows/zonepm.h"
#include "support/simulated_tester.h"
#include "ui/language.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

bool click(Tester& t, ControlId control) {
    return t.events.fire(control, Event::Click) && t.st.tout_flg == 0;
}

void settle(Tester& t) {
    for (int i = 0; i < 12; ++i) FrameTick(t);
}

// Back off until the zone's right point is the brighter, then forward in
// 0.01 mm steps until the sign of the filtered difference changes; record.
bool recordNull(Tester& t) {
    settle(t);
    for (int i = 0; t.st.lum_fd <= 0; ++i)
        if (i > 40 || !click(t, MainWindow::YM10))
            return false;
        else
            settle(t);
    for (int i = 0; t.st.lum_fd > 0; ++i)
        if (i > 40 || !click(t, MainWindow::YP01))
            return false;
        else
            settle(t);
    return click(t, MainWindow::KIROKU);
}

// Lets the windows run (timers, painting) for a while.
void run(WindowManager& wm, Tester& t, int ms) {
    QElapsedTimer e;
    e.start();
    while (e.elapsed() < ms) {
        FrameTick(t);
        wm.refreshAll();
        QApplication::processEvents(QEventLoop::AllEvents, 40);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = QFileInfo(argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"screenshot.png"_s)
                            .absoluteFilePath();
    // What the tester writes as it goes (the journal of the records) stays out
    // of the folder the tool was started in.
    QTemporaryDir work;
    QDir::setCurrent(work.path());

    SimulatedTester sim;
    if (!sim.start()) {
        std::fprintf(stderr, "lyrnex_screenshot: the simulated tester did not start\n");
        return 1;
    }
    Tester& t = sim.t;
    // A first start: no layout saved yet, the windows' language from the locale.
    QTemporaryDir preferences;
    lang::install(lang::chosen(preferences.filePath(u"preferences.ini"_s)));
    WindowManager wm(t);
    registerWindows(wm);
    wm.build(MainWindow::window);
    enableWorkspace(wm, preferences.filePath(u"preferences.ini"_s));
    t.refreshView = [&wm] { wm.refreshAll(); };
    // The boxes as start-up fills them.
    Form& m = t.main();
    m.caption = QString::fromUtf8(kCaptionPrefix);
    m[MainWindow::Text3].text = u"1"_s;
    m[MainWindow::Text2].text = u"01"_s;
    m[MainWindow::Text4].text = u"ft"_s;
    m[MainWindow::Text1].text = u"/home/mirror/M200F5/M"_s;
    m[MainWindow::Text10].text = QString::number(t.st.GOVAL);
    m[MainWindow::Text9].text = QString::number(filterCoefficient(t.st));
    m[MainWindow::Check3].checked = 1;
    t.main().shown = true;
    wm.refreshAll();

    for (int zone = 1; zone <= 3; ++zone) {
        if (zone > 1 && !click(t, MainWindow::zone_in)) return 1;
        if (!recordNull(t)) {
            std::fprintf(stderr, "lyrnex_screenshot: no null found in zone %d\n", zone);
            return 1;
        }
    }
    // The next zone, the knife backed off short of its null: its right point
    // is the brighter.
    click(t, MainWindow::zone_in);
    settle(t);
    for (int i = 0; t.st.lum_fd <= 0 && i < 40; ++i) {
        click(t, MainWindow::YM10);
        settle(t);
    }

    click(t, MainWindow::ZONE_DISPAA);
    click(t, MainWindow::stop);
    click(t, MainWindow::zone_diff);
    wm.refreshAll();
    run(wm, t, 300);
    // The knife graph in front of its tab group.
    t.ui[graph::window].toFront = true;
    wm.refreshAll();
    // The graph draws after its delay; the strip chart fills as frames pass.
    run(wm, t, 3000);

    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull() || !shot.save(out)) {
        std::fprintf(stderr, "lyrnex_screenshot: cannot save %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %dx%d\n", qPrintable(out), shot.width(), shot.height());

    // A second file name: the figure window 面精度 of the same records, alone.
    if (argc > 2) {
        const QString figureOut = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
        click(t, MainWindow::MENSEIDO);
        run(wm, t, 500);
        QWidget* f = wm.window(MENSEIDO::window);
        if (!f || !f->isVisible()) {
            std::fprintf(stderr, "lyrnex_screenshot: the figure window did not open\n");
            return 1;
        }
        t.ui[MENSEIDO::window].toFront = true;
        run(wm, t, 500);
        const QRect r = QRect(f->mapToGlobal(QPoint(0, 0)), f->size()) & screen->geometry();
        const QPixmap fig = screen->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        if (fig.isNull() || !fig.save(figureOut)) {
            std::fprintf(stderr, "lyrnex_screenshot: cannot save %s\n", qPrintable(figureOut));
            return 1;
        }
        std::printf("%s: %dx%d\n", qPrintable(figureOut), fig.width(), fig.height());
    }
    return 0;
}
