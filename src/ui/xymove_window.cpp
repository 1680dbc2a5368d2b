#include <QGridLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "core/tester.h"
#include "core/windows/xymove.h"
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

    g->addWidget(ui::label(XYMOVE::JogXCaption, u"Ｘ"_s), 0, 0, Qt::AlignHCenter);
    g->addWidget(ui::label(XYMOVE::JogYCaption, u"Ｙ"_s), 0, 1, Qt::AlignHCenter);
    struct Jog {
        ControlId button;
        const char* caption;
    };
    const Jog xs[] = {{XYMOVE::JogXPlus1mm, "+1.00"},   {XYMOVE::JogXPlus100um, "+0.1"},
                      {XYMOVE::JogXPlus10um, "+0.01"},  {XYMOVE::JogXPlus1um, "+.0.001"},
                      {XYMOVE::JogXMinus1um, "-0.001"}, {XYMOVE::JogXMinus10um, "-0.01"},
                      {XYMOVE::JogXMinus100um, "-0.1"}, {XYMOVE::JogXMinus1mm, "-1.0"}};
    for (int i = 0; i < 8; ++i)
        g->addWidget(ui::button(xs[i].button, QString::fromUtf8(xs[i].caption)), i + 1, 0);
    // Y has no ±0.001 steps here: its buttons leave a gap in the middle rows.
    const Jog ys[] = {{XYMOVE::JogYPlus1mm, "+1.00"},   {XYMOVE::JogYPlus100um, "+0.1"},
                      {XYMOVE::JogYPlus10um, "+0.01"},  {XYMOVE::JogYMinus10um, "-0.01"},
                      {XYMOVE::JogYMinus100um, "-0.1"}, {XYMOVE::JogYMinus1mm, "-1.0"}};
    const int yRows[] = {1, 2, 3, 6, 7, 8};
    for (int i = 0; i < 6; ++i)
        g->addWidget(ui::button(ys[i].button, QString::fromUtf8(ys[i].caption)), yRows[i], 1);
    g->addWidget(ui::button(XYMOVE::ReturnX, u"原点戻"_s), 9, 0);
    g->addWidget(ui::button(XYMOVE::ReturnY, u"原点戻"_s), 9, 1);
    g->addWidget(ui::button(XYMOVE::ResetOrigin, u"原点リセット"_s), 10, 0, 1, 2);

    g->addWidget(ui::button(XYMOVE::Record, u"記録"_s), 1, 2);
    g->addWidget(ui::button(XYMOVE::CancelRecord, u"取消"_s), 2, 2);
    g->addWidget(ui::button(XYMOVE::ZoneOut, u"ｿﾞｰﾝ外"_s), 3, 2);
    g->addWidget(ui::button(XYMOVE::ZoneIn, u"ｿﾞｰﾝ内"_s), 4, 2);
    g->addWidget(ui::button(XYMOVE::Close, u"終了"_s), 10, 2);

    const struct {
        ControlId caption;
        const char* text;
        ControlId bar;
    } bars[] = {{XYMOVE::ZoneRadiusCaption, "ゾ", XYMOVE::ZoneRadius},
                {XYMOVE::MirrorXCaption, "横", XYMOVE::MirrorX},
                {XYMOVE::MirrorYCaption, "縦", XYMOVE::MirrorY},
                {XYMOVE::MirrorRadiusCaption, "サ", XYMOVE::MirrorRadius}};
    // The bars run the full width of the window, each after its one-letter caption.
    auto* b = new QGridLayout;
    b->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        b->addWidget(ui::label(bars[i].caption, QString::fromUtf8(bars[i].text)), i, 0);
        b->addWidget(ui::scrollBar(bars[i].bar), i, 1);
    }
    b->setColumnStretch(1, 1);
    v->addLayout(b);
    return w;
}
