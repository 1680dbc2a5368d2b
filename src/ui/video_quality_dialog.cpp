#include <QGridLayout>
#include <QWidget>

#include "capture/capture_devices.h"
#include "core/windows/videoqual.h"
#include "ui/capture_windows.h"
#include "ui/widgets.h"

// One row per camera setting: its name, a scroll bar that sets it at once and
// the value; rows the camera does not fill stay hidden.
QWidget* buildVideoQuality(Tester&) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(ui::label(VIDEOQUAL::Device), 0, 0, 1, 3);
    for (int k = 1; k <= kQualityRows; ++k) {
        const VIDEOQUAL::Row& row = VIDEOQUAL::kRows[k - 1];
        g->addWidget(ui::label(row.name), k, 0);
        QScrollBar* bar = ui::scrollBar(row.bar);
        bar->setMinimumWidth(200);
        g->addWidget(bar, k, 1);
        g->addWidget(ui::label(row.value), k, 2);
    }
    g->addWidget(ui::button(VIDEOQUAL::Close, {}), kQualityRows + 1, 2);
    return w;
}
