/*
 * Builds the zone-settings dialog as a grid whose rows the loop fills with a caption label and a
 * text box each, from a table of caption text and two MIRROR control ids. Three read-out labels
 * sit in column 2 beside the first three rows. A full-width summary label and a row of three
 * buttons come after them. The summary uses TwoLineLabel, which draws its text with each carriage
 * return turned into a line feed and sizes itself to the lines that result.
 */
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QWidget>

#include "core/tester.h"
#include "core/windows/mirror.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// Label10 holds its two lines separated by a carriage return, which a QLabel
// would show on one line: this label breaks the line there.
class TwoLineLabel : public QLabel {
public:
    // Measures the converted text in a huge box with no wrap flag, so only the line feeds break
    // lines. A margin and a frame width are then added on each side: text 120×30 with margin 2 and
    // frame 1 gives 126×36.
    QSize sizeHint() const override {
        const QRect r = fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), 0, shown());
        return r.size() + QSize(2 * margin(), 2 * margin()) +
               QSize(frameWidth() * 2, frameWidth() * 2);
    }
    // The minimum equals the hint, so a layout never squeezes the label below both lines.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override {
        // Only QFrame's painting runs here, so the frame is drawn but QLabel's own one-line text
        // drawing never happens.
        QFrame::paintEvent(e);
        QPainter p(this);
        // Draws in the same margin-inset box that sizeHint reserved, keeping the label's
        // alignment.
        p.drawText(contentsRect().adjusted(margin(), margin(), -margin(), -margin()),
                   int(alignment()), shown());
    }

private:
    QString shown() const {
        QString s = text();
        // Works on a copy, so text() still holds the carriage return.
        s.replace(QChar(13), QChar(10));
        return s;
    }
};

}  // namespace

// The MIRROR dialog "測定ｿﾞｰﾝ": six fields with their captions, the percent
// read-outs beside the zone fields, the zone count and the three buttons.
QWidget* buildMirror(Tester&) {
    auto* w = new QWidget;
    w->setWindowTitle(u"測定ｿﾞｰﾝ"_s);
    auto* g = new QGridLayout(w);
    const struct {
        const char* caption;
        ControlId captionName;
        ControlId field;
    } rows[] = {
        {"有効口径(mm)", MIRROR::ApertureCaption, MIRROR::Aperture},
        {"最外周測定基準点(pix)", MIRROR::OuterZoneCaption, MIRROR::OuterZone},
        {"測定刻み（pix）", MIRROR::ZoneIncrementCaption, MIRROR::ZoneIncrement},
        {"焦点距離（鏡中心)mm", MIRROR::FocalLengthCaption, MIRROR::FocalLength},
        {"パラボラ係数(少数点以下最大７桁）", MIRROR::ConicCaption, MIRROR::Conic},
        {"測定ゾーン数（自動測定）", MIRROR::ZoneCountCaption, MIRROR::ZoneCount},
    };
    // After the loop r is 6, the first row below the six field rows.
    int r = 0;
    for (const auto& row : rows) {
        // The captions are UTF-8 char literals, hence fromUtf8.
        g->addWidget(ui::label(row.captionName, QString::fromUtf8(row.caption)), r, 0);
        g->addWidget(ui::textBox(row.field), r, 1);
        ++r;
    }
    // Column 2 of rows 0–2, beside the aperture, outer-zone and zone-increment fields.
    g->addWidget(ui::label(MIRROR::MirrorRadiusPix), 0, 2);
    g->addWidget(ui::label(MIRROR::OuterZonePercent), 1, 2);
    g->addWidget(ui::label(MIRROR::ZoneIncrementPercent), 2, 2);
    // Spans all three columns at row 6, and r++ leaves r at 7 for the buttons.
    g->addWidget(ui::named(new TwoLineLabel, MIRROR::ZoneSummary), r++, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui::button(MIRROR::Recompute, u"％ 再計算"_s));
    buttons->addWidget(ui::button(MIRROR::Apply, u"設定完了"_s));
    buttons->addWidget(ui::button(MIRROR::Cancel, u"取消"_s));
    g->addLayout(buttons, r, 0, 1, 3);
    // The caller owns w, and the layouts and widgets are parented under it.
    return w;
}
