/*
 * Connects the knife-position graph window's controls to drawing, all through state kept in the
 * Tester: the form's shown flag and Timer1, the GraphPicture in t.graphs.graph (image, tick_n,
 * kind) and the error scale ER_SCL. ShowKnifeGraph resets the picture and starts Timer1, and the
 * fourth tick of delayTick stops the timer and makes the first drawing. After that, the buttons
 * redraw one kind or change ER_SCL, and KnifeGraphFollowRecords repeats the last kind. Closing
 * stops the timer and drops the image, so nothing draws until the window is shown again.
 */
#include "graphs/graph_events.h"

#include "core/tester.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "graphs/knife_graph.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kDelayMs = 600;
constexpr int kDelayTicks = 4;  // the first drawing waits 2.4 s for the window to settle

void delayTick(Tester& t) {
    GraphPicture& g = t.graphs.graph;
    // tick_n was reset by ShowKnifeGraph, so the draw happens on exactly the fourth tick after
    // showing (4 × 600 ms).
    if (++g.tick_n == kDelayTicks) {
        t.ui[graph::Timer1].enabled = false;
        KnifeGraph(t, 0);
    }
}

void shrink(Tester& t) {
    // Starting from 400, halving reaches 200 and then stops, because 200 / 2 = 100 is not above
    // 100.
    if (t.graphs.ER_SCL / 2 > 100) {
        t.graphs.ER_SCL /= 2;
        KnifeGraph(t, 2);
    }
}

void enlarge(Tester& t) {
    // Starting from 400, doubling reaches 800 and then 1600; the next step, to 3200, is refused.
    if (t.graphs.ER_SCL * 2 <= 1600) {
        t.graphs.ER_SCL *= 2;
        KnifeGraph(t, 2);
    }
}

}  // namespace

void ShowKnifeGraph(Tester& t) {
    Form& f = t.ui[graph::window];
    if (f.shown) return;
    GraphPicture& g = t.graphs.graph;
    // Returns tick_n, kind and the rest to their defaults, so the delay count starts over on every
    // showing.
    g = GraphPicture{};
    g.image = QImage(GraphPicture::kWidth, GraphPicture::kHeight, QImage::Format_RGB32);
    g.image.fill(Qt::white);
    t.graphs.ER_SCL = 400;
    Control& timer = f[graph::Timer1];
    timer.value = kDelayMs;
    timer.enabled = true;
    f.shown = true;
}

void KnifeGraphFollowRecords(Tester& t) {
    const Form& f = t.ui[graph::window];
    // Before its first drawing the window's delay timer draws it anyway.
    if (!f.shown || f[graph::Timer1].enabled || t.graphs.graph.image.isNull()) return;
    KnifeGraph(t, t.graphs.graph.kind);
}

void CloseKnifeGraph(Tester& t) {
    Form& f = t.ui[graph::window];
    f[graph::Timer1].enabled = false;
    f.shown = false;
    t.graphs.graph.image = QImage();
}

void stop_Click(Tester& t) {
    CloseKnifeGraph(t);
    // ShowKnifeGraph does nothing while the window is shown, so it has to be closed first for the
    // delayed drawing to restart.
    ShowKnifeGraph(t);
}

void registerGraphEvents(Tester& t) {
    Form& f = t.ui[graph::window];
    f.caption = u"ナイフ位置グラフ"_s;
    f[graph::Timer1].value = kDelayMs;
    // The timer stays off until ShowKnifeGraph, so nothing is drawn before the window is shown.
    f[graph::Timer1].enabled = false;
    auto& ev = t.events;
    ev.on(graph::Timer1, Event::Timer, [&t] { delayTick(t); });
    ev.on(graph::Command1, Event::Click, [&t] { KnifeGraph(t, 0); });
    ev.on(graph::Command2, Event::Click, [&t] { KnifeGraph(t, 1); });
    ev.on(graph::Command3, Event::Click, [&t] { KnifeGraph(t, 2); });
    ev.on(graph::Command4, Event::Click, [&t] { shrink(t); });
    ev.on(graph::Command5, Event::Click, [&t] { enlarge(t); });
    ev.on(graph::window, Event::Close, [&t] { CloseKnifeGraph(t); });
    ev.on(MainWindow::stop, Event::Click, [&t] { stop_Click(t); });
}
