/*
 * Builds the バックラッシュ dialog as its own top-level window: a check box for one-direction
 * positioning, boxes for the X and Y take-up amounts, and a 設定 button, each widget named by its
 * BACKL control.
 */
#include <QGridLayout>
#include <QWidget>

#include "core/tester.h"
#include "core/windows/backl.h"
#include "ui/widgets.h"

using namespace Qt::StringLiterals;

// "バックラッシュ": one-direction positioning and the take-up amounts.
QWidget* buildBacklDialog(Tester&) {
    auto* w = new QWidget(nullptr, Qt::Dialog);
    w->setWindowTitle(u"バックラッシュ"_s);
    auto* g = new QGridLayout(w);
    g->addWidget(ui::checkBox(BACKL::OneDirection, u"一方向からの位置決め"_s), 0, 0, 1, 2);
    g->addWidget(new QLabel(u"Ｘもどし量（１／１０００ｍｍ）"_s), 1, 0);
    g->addWidget(ui::textBox(BACKL::TakeUpX), 1, 1);
    g->addWidget(new QLabel(u"Ｙもどし量（１／１０００ｍｍ）"_s), 2, 0);
    g->addWidget(ui::textBox(BACKL::TakeUpY), 2, 1);
    g->addWidget(ui::button(BACKL::Apply, u"設定"_s), 3, 1);
    return w;
}
