/*
 * Builds the CURPOS window on a grid: boxes for the minimum memory and the stillness count, a
 * vertical scroll bar for grab Y spanning rows 0 to 4 at the right, a horizontal one for grab X,
 * the status labels, and two buttons on row 5.
 */
#include <QGridLayout>
#include <QWidget>

#include "core/windows/curpos.h"
#include "ui/capture_windows.h"
#include "ui/widgets.h"

QWidget* buildCurpos(Tester&) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(ui::label(CURPOS::MinMemoryCaption), 0, 0);
    g->addWidget(ui::textBox(CURPOS::MinMemory), 0, 1);
    g->addWidget(ui::label(CURPOS::StillnessCaption), 1, 0);
    g->addWidget(ui::textBox(CURPOS::StillnessCount), 1, 1);
    g->addWidget(ui::scrollBar(CURPOS::GrabY, Qt::Vertical), 0, 2, 5, 1);
    g->addWidget(ui::scrollBar(CURPOS::GrabX), 2, 0, 1, 2);
    g->addWidget(ui::label(CURPOS::PositionMode), 3, 0);
    g->addWidget(ui::label(CURPOS::FreeMemory), 3, 1);
    g->addWidget(ui::label(CURPOS::GrabStatus), 4, 0, 1, 2);
    g->addWidget(ui::button(CURPOS::SwitchMode, {}), 5, 0);
    g->addWidget(ui::button(CURPOS::FixPosition, {}), 5, 1);
    return w;
}
