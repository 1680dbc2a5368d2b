// The three configuration dialogs: MINMAX "モーター速度", ACCEL "加速データ"
// and CMDSEND "任意コマンド送信". The core fills their notes and values when
// they open; here they are laid out so that the long notes wrap in a column
// wide enough to read them.
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "core/tester.h"
#include "core/windows/accel.h"
#include "core/windows/cmdsend.h"
#include "core/windows/minmax.h"
#include "link/config_texts.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

QWidget* dialog(const char* caption) {
    auto* w = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    w->setWindowTitle(QString::fromUtf8(caption));
    return w;
}

// A note of several sentences, wrapped within a fixed width. It asks for the
// height of all its wrapped lines: a dialog of fixed size otherwise lays it out
// at the height of its unwrapped text and cuts the last lines off.
class Note final : public QLabel {
public:
    explicit Note(int width) : width_(width) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setFixedWidth(width);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The layout takes the height of the text at the note's own width.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override { return {width_, heightForWidth(width_)}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int width_;
};

// `chars` full-width characters to a line.
QLabel* note(ControlId id, int chars) {
    const int width = QFontMetrics(QFont()).horizontalAdvance(u"あ"_s) * chars;
    return ui::named(new Note(width), id);
}

// The report of the table check ends its lines with CR LF, which a QLabel
// would draw as a glyph of another font and space the lines apart: the report
// draws its lines itself, in the fixed-pitch face that lines up its columns.
class Report final : public QLabel {
public:
    Report() {
        QFont fixed(u"IPAGothic"_s);
        fixed.setStyleHint(QFont::Monospace);
        setFont(fixed);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        int width = fm.horizontalAdvance(QString(40, u'0'));
        const QStringList l = lines();
        for (const QString& line : l) width = std::max(width, fm.horizontalAdvance(line));
        const int shown = std::max<int>(5, static_cast<int>(l.size()));
        return {width + 2 * frameWidth() + 8, fm.lineSpacing() * shown + 2 * frameWidth() + 8};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(font());
        const QRect area = contentsRect().adjusted(4, 4, -4, -4);
        int y = area.top() + fm.ascent();
        for (const QString& line : lines()) {
            p.drawText(area.left(), y, line);
            y += fm.lineSpacing();
        }
    }

private:
    QStringList lines() const {
        QString t = text();
        t.replace(u"\r\n"_s, u"\n"_s);
        return t.split(u'\n');
    }
};

QLineEdit* numberBox(ControlId id, int digits) {
    QLineEdit* e = ui::textBox(id);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(digits + 2, u'0')) + 12);
    return e;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons) {
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    for (QWidget* b : buttons) h->addWidget(b);
    return h;
}

QWidget* buildMinmax(Tester&) {
    QWidget* w = dialog(configtext::kMinmaxCaption);
    auto* v = new QVBoxLayout(w);
    auto* g = new QGridLayout;
    const struct {
        const char* caption;
        ControlId box;
        bool usuallyZero;
    } rows[] = {{configtext::kMaxX, MINMAX::MaxSpeedX, true},
                {configtext::kMinX, MINMAX::MinSpeedX, false},
                {configtext::kMaxY, MINMAX::MaxSpeedY, true},
                {configtext::kMinY, MINMAX::MinSpeedY, false}};
    int r = 0;
    for (const auto& row : rows) {
        g->addWidget(new QLabel(QString::fromUtf8(row.caption)), r, 0);
        g->addWidget(numberBox(row.box, 5), r, 1);
        if (row.usuallyZero)
            g->addWidget(new QLabel(QString::fromUtf8(configtext::kUsuallyZero)), r, 2);
        ++r;
    }
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    v->addWidget(note(MINMAX::UnitNote, 34));
    v->addWidget(ui::checkBox(MINMAX::SendAtOpen, QString::fromUtf8(configtext::kSendAtOpen)));
    v->addWidget(ui::checkBox(MINMAX::Brake, QString::fromUtf8(configtext::kMinmaxBrake)));
    v->addWidget(ui::checkBox(MINMAX::SendReset, QString::fromUtf8(configtext::kSendReset)));
    v->addLayout(buttonRow({ui::button(MINMAX::Apply, QString::fromUtf8(configtext::kChange)),
                            ui::button(MINMAX::Close, QString::fromUtf8(configtext::kClose))}));
    auto* notes = new QGroupBox;
    auto* nv = new QVBoxLayout(notes);
    nv->addWidget(note(MINMAX::Notes, 34));
    v->addWidget(notes);
    v->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

QWidget* buildAccel(Tester&) {
    QWidget* w = dialog(configtext::kAccelCaption);
    auto* v = new QVBoxLayout(w);
    v->addWidget(note(ACCEL::TableCaption, 36));
    QLineEdit* table = ui::textBox(ACCEL::Table);
    QFont fixed(u"IPAGothic"_s);
    fixed.setStyleHint(QFont::Monospace);
    table->setFont(fixed);
    table->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(66, u'0')));
    v->addWidget(table);
    auto* offset = new QHBoxLayout;
    offset->addWidget(ui::label(ACCEL::OffsetCaption, QString::fromUtf8(configtext::kOffsetTitle)));
    offset->addWidget(numberBox(ACCEL::OffsetX, 5));
    offset->addWidget(ui::label(ACCEL::OffsetSignNote, QString::fromUtf8(configtext::kPlusMinus)));
    offset->addStretch(1);
    v->addLayout(offset);
    v->addWidget(ui::checkBox(ACCEL::Brake, QString::fromUtf8(configtext::kAccelBrake)));
    v->addWidget(ui::checkBox(ACCEL::SendReset, QString::fromUtf8(configtext::kSendReset)));
    v->addLayout(
        buttonRow({ui::button(ACCEL::CheckTable, QString::fromUtf8(configtext::kCheckData)),
                   ui::button(ACCEL::SendTable, QString::fromUtf8(configtext::kSendTable)),
                   ui::button(ACCEL::End, QString::fromUtf8(configtext::kEnd))}));
    // The report lines up its three-digit columns in a fixed-pitch face; it
    // keeps room for its five lines so the dialog does not jump.
    v->addWidget(ui::named(new Report, ACCEL::CheckReport));
    auto* notes = new QGroupBox;
    auto* nv = new QVBoxLayout(notes);
    nv->addWidget(note(ACCEL::Notes, 36));
    v->addWidget(notes);
    v->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

QWidget* buildCmdsend(Tester&) {
    QWidget* w = dialog(configtext::kCmdsendCaption);
    auto* v = new QVBoxLayout(w);
    auto* send = new QHBoxLayout;
    send->addWidget(ui::label(CMDSEND::CommandCaption, QString::fromUtf8(configtext::kCommand)));
    QLineEdit* cmd = ui::textBox(CMDSEND::Command);
    cmd->setMinimumWidth(cmd->fontMetrics().horizontalAdvance(QString(24, u'C')));
    send->addWidget(cmd, 1);
    send->addWidget(ui::button(CMDSEND::Send, QString::fromUtf8(configtext::kSend)));
    v->addLayout(send);

    auto* opening = new QGroupBox;
    auto* og = new QGridLayout(opening);
    og->addWidget(
        ui::label(CMDSEND::OpeningCaption, QString::fromUtf8(configtext::kOpeningCommands)), 0, 0,
        1, 2);
    og->addWidget(ui::textBox(CMDSEND::OpeningCommand1), 1, 0);
    og->addWidget(ui::textBox(CMDSEND::OpeningCommand2), 1, 1);
    og->addWidget(ui::button(CMDSEND::Register, QString::fromUtf8(configtext::kRegister)), 1, 2);
    v->addWidget(opening);

    // The maintenance notes beside the phase commands of the newer firmware.
    auto* notes = new QHBoxLayout;
    notes->addWidget(note(CMDSEND::MaintenanceNotes, 22), 0, Qt::AlignTop);
    notes->addWidget(note(CMDSEND::PhaseNotes, 22), 0, Qt::AlignTop);
    v->addLayout(notes);
    v->addLayout(buttonRow({ui::button(CMDSEND::Close, QString::fromUtf8(configtext::kClose))}));
    v->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

}  // namespace

void registerConfigDialogs(WindowManager& wm) {
    wm.add(MINMAX::window, buildMinmax);
    wm.add(ACCEL::window, buildAccel);
    wm.add(CMDSEND::window, buildCmdsend);
}
