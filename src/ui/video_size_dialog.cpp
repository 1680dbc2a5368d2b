/*
 * Lays out the video size window as a two-column grid: the device across the top, the size list
 * beside the current size, then Apply and Close.
 */
#include <QGridLayout>
#include <QWidget>

#include "core/windows/videosize.h"
#include "ui/capture_windows.h"
#include "ui/widgets.h"

QWidget* buildVideoSize(Tester&) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(ui::label(VIDEOSIZE::Device), 0, 0, 1, 2);
    g->addWidget(ui::comboBox(VIDEOSIZE::Sizes), 1, 0);
    g->addWidget(ui::label(VIDEOSIZE::CurrentSize), 1, 1);
    g->addWidget(ui::button(VIDEOSIZE::Apply, {}), 2, 0);
    g->addWidget(ui::button(VIDEOSIZE::Close, {}), 2, 1);
    return w;
}
