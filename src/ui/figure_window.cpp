#include <QFont>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/tester.h"
#include "core/windows/menseido.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// Picture1 of 面精度: shows the plot the core draws, pixel for pixel.
class FigureView : public QWidget {
public:
    explicit FigureView(const FigurePicture& f) : f_(f) {
        setFixedSize(FigurePicture::kWidth, FigurePicture::kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setProperty("repaintOnRefresh", true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (f_.image.isNull())
            p.fillRect(rect(), Qt::white);
        else
            p.drawImage(0, 0, f_.image);
    }

private:
    const FigurePicture& f_;
};

QLabel* fixedPitch(ControlId id) {
    QLabel* l = ui::label(id);
    QFont f(u"IPAGothic"_s);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QWidget* buildFigure(Tester& t) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    auto* left = new QVBoxLayout;
    left->addWidget(ui::named(new FigureView(t.reduce.figure), MENSEIDO::Plot));
    left->addWidget(fixedPitch(MENSEIDO::FigureText));
    auto* row = new QHBoxLayout;
    row->addWidget(ui::label(MENSEIDO::WavelengthCaption, u"波長(nm)"_s));
    QLineEdit* box = ui::textBox(MENSEIDO::Wavelength);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(u"00000.0"_s) + 12);
    row->addWidget(box);
    row->addStretch(1);
    row->addWidget(ui::button(MENSEIDO::ExportText, u"テキスト出力"_s));
    row->addWidget(ui::button(MENSEIDO::Close, u"閉じる"_s));
    left->addLayout(row);
    left->addWidget(ui::label(MENSEIDO::OutputPath));
    left->addStretch(1);
    h->addLayout(left);
    h->addWidget(fixedPitch(MENSEIDO::ZoneText));
    return w;
}

}  // namespace

void registerFigureWindow(WindowManager& wm) { wm.add(MENSEIDO::window, buildFigure); }
