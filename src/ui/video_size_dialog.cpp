#include <QGridLayout>
#include <QWidget>

#include "ui/capture_windows.h"
#include "ui/widgets.h"

QWidget* buildVideoSize(Tester&) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(ui::label("Label1"), 0, 0, 1, 2);
    g->addWidget(ui::comboBox("Combo1"), 1, 0);
    g->addWidget(ui::label("Label2"), 1, 1);
    g->addWidget(ui::button("Command1", {}), 2, 0);
    g->addWidget(ui::button("Command2", {}), 2, 1);
    return w;
}
