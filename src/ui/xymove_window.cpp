#include <QGridLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "core/tester.h"
#include "ui/widgets.h"

using namespace Qt::StringLiterals;

// The small XY window: the jog buttons again, origin return and reset, the
// record and zone buttons, and copies of the main window's mirror scroll bars.
QWidget* buildXyMoveWindow(Tester&) {
    auto* w = new QWidget;
    w->setWindowTitle(u"XＹ"_s);
    auto* v = new QVBoxLayout(w);
    auto* g = new QGridLayout;
    g->setSpacing(2);
    v->addLayout(g);

    g->addWidget(ui::label("Label5", u"Ｘ"_s), 0, 0, Qt::AlignHCenter);
    g->addWidget(ui::label("Label6", u"Ｙ"_s), 0, 1, Qt::AlignHCenter);
    const char* xs[][2] = {{"Command1", "+1.00"},   {"Command2", "+0.1"},   {"Command3", "+0.01"},
                           {"Command4", "+.0.001"}, {"Command5", "-0.001"}, {"Command6", "-0.01"},
                           {"Command7", "-0.1"},    {"Command8", "-1.0"}};
    for (int i = 0; i < 8; ++i)
        g->addWidget(ui::button(xs[i][0], QString::fromUtf8(xs[i][1])), i + 1, 0);
    // Y has no ±0.001 steps here: its buttons leave a gap in the middle rows.
    const char* ys[][2] = {{"Command9", "+1.00"},  {"Command10", "+0.1"}, {"Command11", "+0.01"},
                           {"Command12", "-0.01"}, {"Command13", "-0.1"}, {"Command14", "-1.0"}};
    const int yRows[] = {1, 2, 3, 6, 7, 8};
    for (int i = 0; i < 6; ++i)
        g->addWidget(ui::button(ys[i][0], QString::fromUtf8(ys[i][1])), yRows[i], 1);
    g->addWidget(ui::button("Command20", u"原点戻"_s), 9, 0);
    g->addWidget(ui::button("Command21", u"原点戻"_s), 9, 1);
    g->addWidget(ui::button("Command19", u"原点リセット"_s), 10, 0, 1, 2);

    g->addWidget(ui::button("Command18", u"記録"_s), 1, 2);
    g->addWidget(ui::button("Command22", u"取消"_s), 2, 2);
    g->addWidget(ui::button("Command16", u"ｿﾞｰﾝ外"_s), 3, 2);
    g->addWidget(ui::button("Command17", u"ｿﾞｰﾝ内"_s), 4, 2);
    g->addWidget(ui::button("Command15", u"終了"_s), 10, 2);

    const char* bars[][3] = {{"Label1", "ゾ", "band8"},
                             {"Label2", "横", "Xmirr8"},
                             {"Label3", "縦", "Ymirr8"},
                             {"Label4", "サ", "Rad8"}};
    // The bars run the full width of the window, each after its one-letter caption.
    auto* b = new QGridLayout;
    b->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        b->addWidget(ui::label(bars[i][0], QString::fromUtf8(bars[i][1])), i, 0);
        b->addWidget(ui::scrollBar(bars[i][2]), i, 1);
    }
    b->setColumnStretch(1, 1);
    v->addLayout(b);
    return w;
}
