#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>

#include "core/windows/autog.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// "自動測定": the three Y levels, the X correction, the tolerance, the frame
// count, the start delay and the settle time on the left; the start signals in Frame1; the
// precision null and its settings; the buttons and the run's progress at the
// foot.
QWidget* buildAutog(Tester&) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);

    const char* levels[][2] = {{"Label5", "Text1"}, {"Label6", "Text2"}, {"Label7", "Text3"}};
    auto* g = new QGridLayout;
    g->addWidget(ui::label("Label1"), 0, 0);
    g->addWidget(ui::label("Label2"), 0, 1);
    for (int i = 0; i < 3; ++i) {
        g->addWidget(ui::label(levels[i][0]), i + 1, 0);
        g->addWidget(ui::textBox(levels[i][1]), i + 1, 1);
    }
    // Two captions of two lines each: the rule of the levels and the sampling count.
    g->addWidget(ui::wrappedLabel("Label8"), 4, 0, 1, 2);
    g->addWidget(ui::label("Label13"), 5, 0);
    g->addWidget(ui::textBox("Text6"), 5, 1);
    g->addWidget(ui::label("Label14"), 6, 0, 1, 2);
    g->addWidget(ui::label("Label9"), 7, 0);
    g->addWidget(ui::textBox("Text4"), 7, 1);
    g->addWidget(ui::wrappedLabel("Label11"), 8, 0);
    g->addWidget(ui::textBox("Text5"), 8, 1);
    g->addWidget(ui::label("Label15"), 9, 0);
    g->addWidget(ui::textBox("Text7"), 9, 1);
    g->addWidget(ui::label("Label20"), 10, 0);
    g->addWidget(ui::textBox("Text14"), 10, 1);
    v->addLayout(g);

    auto* frame = ui::named(new QGroupBox(u"Frame1"_s), "Frame1");
    auto* fg = new QGridLayout(frame);
    fg->addWidget(ui::checkBox("Check1", {}), 0, 0, 1, 2);
    fg->addWidget(ui::checkBox("Check2", {}), 1, 0);
    fg->addWidget(ui::textBox("Text8"), 1, 1);
    fg->addWidget(ui::label("Label3"), 2, 0);
    fg->addWidget(ui::textBox("Text9"), 2, 1);
    fg->addWidget(ui::button("Command6", {}), 2, 2);
    fg->addWidget(ui::label("Label4"), 3, 0);
    fg->addWidget(ui::textBox("Text10"), 3, 1);
    fg->addWidget(ui::button("Command7", {}), 3, 2);
    v->addWidget(frame);

    // The precision null: off, the search's reading is the zone's null.
    auto* precise = new QGridLayout;
    precise->addWidget(ui::checkBox("Check3", {}), 0, 0, 1, 2);
    const char* pn[][2] = {{"Label17", "Text11"}, {"Label18", "Text12"}, {"Label19", "Text13"}};
    for (int i = 0; i < 3; ++i) {
        precise->addWidget(ui::label(pn[i][0]), i + 1, 0);
        precise->addWidget(ui::textBox(pn[i][1]), i + 1, 1);
    }
    v->addLayout(precise);

    v->addWidget(ui::label("Label10"));
    auto* bar = ui::named(new QProgressBar, "ProgressBar1");
    bar->setTextVisible(false);
    v->addWidget(bar);
    v->addWidget(ui::label("Label16"));

    auto* buttons = new QHBoxLayout;
    for (const char* b : {"Command1", "Command2", "Command4", "Command5", "Command8", "Command3"})
        buttons->addWidget(ui::button(b, {}));
    v->addLayout(buttons);
    return w;
}

}  // namespace

void registerAutogWindow(WindowManager& wm) { wm.add(AUTOG::window, buildAutog); }
