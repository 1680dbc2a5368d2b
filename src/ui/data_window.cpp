/*
 * Builds the DATA window and registers its builder: a scroll area holding the record listing above
 * buttons that clear the records and close. ListingLabel splits its text at carriage returns and
 * sizes itself to its widest line and its line count. It paints each line itself in a fixed-pitch
 * face. Because the scroll area resizes the label but never below this size, a listing larger than
 * the 560 by 360 window scrolls.
 */
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/tester.h"
#include "core/windows/data.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// Label1 of DATA: the record listing, whose lines end in a carriage return, in
// the fixed-pitch IPAGothic so that its columns line up.
class ListingLabel : public QLabel {
public:
    ListingLabel() {
        QFont f(u"IPAGothic"_s);
        f.setPixelSize(13);
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
        setFont(f);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setTextInteractionFlags(Qt::NoTextInteraction);
    }

    // The width is the widest line's advance plus the margins and 8 pixels. The height is one line
    // spacing per line plus the margins and 4; for example, 10 lines at a spacing of 16 give 164
    // plus the margins.
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        int w = 0;
        const QStringList rows = lines();
        for (const QString& l : rows) w = std::max(w, fm.horizontalAdvance(l));
        const auto m = contentsMargins();
        return {w + m.left() + m.right() + 8,
                static_cast<int>(rows.size()) * fm.lineSpacing() + m.top() + m.bottom() + 4};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::Text));
        const QFontMetrics fm(font());
        int y = contentsRect().top() + 2 + fm.ascent();
        for (const QString& l : lines()) {
            p.drawText(contentsRect().left() + 4, y, l);
            y += fm.lineSpacing();
        }
    }

private:
    // SkipEmptyParts drops the empty piece after a trailing carriage return, so the last record
    // adds no blank line.
    QStringList lines() const { return text().split(QChar(13), Qt::SkipEmptyParts); }
};

QWidget* buildData(Tester&) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* scroll = new QScrollArea;
    scroll->setWidget(ui::named(new ListingLabel, DATA::Listing));
    scroll->setWidgetResizable(true);
    v->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ui::button(DATA::ClearRecords, u"記録クリア"_s));
    buttons->addWidget(ui::button(DATA::Close, u"終了"_s));
    v->addLayout(buttons);
    w->resize(560, 360);
    return w;
}

}  // namespace

void registerDataWindow(WindowManager& wm) { wm.add(DATA::window, buildData); }
