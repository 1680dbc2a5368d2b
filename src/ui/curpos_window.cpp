#include <QGridLayout>
#include <QWidget>

#include "ui/capture_windows.h"
#include "ui/widgets.h"

QWidget* buildCurpos(Tester&) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(ui::label("Label1"), 0, 0);
    g->addWidget(ui::textBox("Text1"), 0, 1);
    g->addWidget(ui::label("Label2"), 1, 0);
    g->addWidget(ui::textBox("Text2"), 1, 1);
    g->addWidget(ui::scrollBar("yp", Qt::Vertical), 0, 2, 5, 1);
    g->addWidget(ui::scrollBar("xp"), 2, 0, 1, 2);
    g->addWidget(ui::label("Label7"), 3, 0);
    g->addWidget(ui::label("Label4"), 3, 1);
    g->addWidget(ui::label("Label5"), 4, 0, 1, 2);
    g->addWidget(ui::button("Command1", {}), 5, 0);
    g->addWidget(ui::button("Command2", {}), 5, 1);
    return w;
}
