#include <QGridLayout>
#include <QWidget>

#include "ui/capture_windows.h"
#include "ui/widgets.h"

QWidget* buildRifrate(Tester&) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(ui::label("Label1"), 0, 0);
    g->addWidget(ui::textBox("Text1"), 1, 0);
    g->addWidget(ui::label("Label3"), 2, 0);
    g->addWidget(ui::textBox("Text2"), 3, 0);
    QLabel* note = ui::label("Label2");
    note->setWordWrap(true);
    g->addWidget(note, 4, 0, 1, 2);
    g->addWidget(ui::button("Command1", {}), 1, 1);
    g->addWidget(ui::button("Command2", {}), 3, 1);
    return w;
}
