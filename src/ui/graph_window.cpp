/*
 * Builds the knife-position graph window: a fixed-size view of the core's graph picture, five
 * buttons and a draw timer, each named by its control so the binder can find it by objectName. The
 * view keeps only a reference to the core's GraphPicture, so each repaint shows whatever the core
 * drew last. registerGraphWindow hands the builder to the WindowManager under graph::window.
 */
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/tester.h"
#include "core/windows/graph.h"
#include "ui/plot_export.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// Picture1 of graph: shows the picture the core draws, pixel for pixel.
class GraphView : public QWidget {
public:
    explicit GraphView(const GraphPicture& g) : g_(g) {
        setFixedSize(GraphPicture::kWidth, GraphPicture::kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Marks the view for the binder, which repaints such widgets at every refresh.
        setProperty("repaintOnRefresh", true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // A null image is painted as plain white, because the opaque-paint attribute leaves the
        // area uncleared otherwise.
        if (g_.image.isNull())
            p.fillRect(rect(), Qt::white);
        else
            p.drawImage(0, 0, g_.image);
    }

private:
    const GraphPicture& g_;
};

QWidget* buildGraph(Tester& t) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* view = ui::named(new GraphView(t.graphs.graph), graph::Plot);
    addPlotSaving(t, view, u"knife_graph"_s, [&t] {
        auto tr = [](const char* s) { return QCoreApplication::translate("GraphWindow", s); };
        // The y-axis label follows the graph's kind, clamped to 0…2, so a kind of 5 takes the last
        // label and −1 the first.
        const char* y[] = {"ナイフ位置 (mm)", "誤差 (mm)", "ナイフ位置と誤差 (mm)"};
        return PlotSheet{plotTitle(t, tr("ナイフ位置グラフ")), tr("ゾーン (鏡の半径の %)"),
                         tr(y[std::clamp<int>(t.graphs.graph.kind, 0, 2)]), t.graphs.graph.image};
    });
    v->addWidget(view, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout;
    row->addWidget(ui::button(graph::KnifePositions, u"ナイフ位置"_s));
    row->addWidget(ui::button(graph::Errors, u"誤差グラフ"_s));
    row->addWidget(ui::button(graph::Both, u"両方"_s));
    row->addWidget(ui::button(graph::ZoomOut, u"縮小"_s));
    row->addWidget(ui::button(graph::ZoomIn, u"拡大"_s));
    v->addLayout(row);
    // The timer is named by its control so the binder can find it.
    auto* timer = ui::named(new QTimer(w), graph::DrawTimer);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(600);
    v->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

}  // namespace

void registerGraphWindow(WindowManager& wm) { wm.add(graph::window, buildGraph); }
