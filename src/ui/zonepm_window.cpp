// ZONEPM "ゾーン輝度差": the strip chart of the zone luminance difference and
// its magnification bar.
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/tester.h"
#include "core/windows/zonepm.h"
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
    auto* w = new QWidget(nullptr, Qt::Window);
    auto* h = new QHBoxLayout(w);
    h->addWidget(ui::named(new StripChartView(t.zones.kdf_chart), ZONEPM::Chart));
    auto* side = new QVBoxLayout;
    side->addWidget(ui::label(ZONEPM::MagnificationCaption, u"倍率"_s), 0, Qt::AlignHCenter);
    QScrollBar* mag = ui::scrollBar(ZONEPM::Magnification, Qt::Vertical);
    mag->setMinimumHeight(kStripChartHeight - 20);
    side->addWidget(mag, 1, Qt::AlignHCenter);
    h->addLayout(side);
    h->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

}  // namespace

void registerZonePmWindow(WindowManager& wm) { wm.add(ZONEPM::window, buildZonePm); }
