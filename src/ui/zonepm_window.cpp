// ZONEPM "ゾーン輝度差": the strip chart of the zone luminance difference and
// its magnification bar.
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/tester.h"
#include "core/windows/zonepm.h"
#include "ui/plot_export.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"
#include "zones/overlays.h"

using namespace Qt::StringLiterals;

namespace {

// Picture1: the chart the core draws every frame, pixel for pixel.
class StripChartView : public QWidget {
public:
    explicit StripChartView(const QImage& chart) : chart_(chart) {
        setFixedSize(kStripChartWidth, kStripChartHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setProperty("repaintOnRefresh", true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (!chart_.isNull()) p.drawImage(0, 0, chart_);
    }

private:
    const QImage& chart_;
};

QWidget* buildZonePm(Tester& t) {
    auto tr = [](const char* s) { return QCoreApplication::translate("ZonePmWindow", s); };
    // The axes: one point a frame, 50 frames across; the difference of the
    // zone's right and left points, full scale (at the top right) 50 grey
    // levels over the magnification.
    const QString xAxis = tr("フレーム (50 フレームで一巡) →");
    const QString yAxis = tr("輝度差 右−左 (階調)");
    auto* w = new QWidget(nullptr, Qt::Window);
    auto* outer = new QVBoxLayout(w);
    auto* h = new QHBoxLayout;
    auto* chartColumn = new QVBoxLayout;
    auto small = [](const QString& text) {
        auto* l = new QLabel(text);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        l->setFont(f);
        return l;
    };
    chartColumn->addWidget(small(yAxis));
    auto* chart = ui::named(new StripChartView(t.zones.kdf_chart), ZONEPM::Chart);
    addPlotSaving(t, chart, u"strip_chart"_s, [&t, tr, xAxis, yAxis] {
        return PlotSheet{plotTitle(t, tr("ゾーン輝度差")), xAxis, yAxis, t.zones.kdf_chart};
    });
    chartColumn->addWidget(chart);
    chartColumn->addWidget(small(xAxis), 0, Qt::AlignRight);
    h->addLayout(chartColumn);
    auto* side = new QVBoxLayout;
    side->addWidget(ui::label(ZONEPM::MagnificationCaption, u"倍率"_s), 0, Qt::AlignHCenter);
    QScrollBar* mag = ui::scrollBar(ZONEPM::Magnification, Qt::Vertical);
    mag->setMinimumHeight(kStripChartHeight - 20);
    side->addWidget(mag, 1, Qt::AlignHCenter);
    h->addLayout(side);
    outer->addLayout(h);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

}  // namespace

void registerZonePmWindow(WindowManager& wm) { wm.add(ZONEPM::window, buildZonePm); }
