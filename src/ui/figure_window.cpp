/*
 * Builds the 面精度 window and registers it under MENSEIDO. The left column holds the wavefront plot,
 * its fixed-pitch text, and a row with the wavelength, target conic and obstruction boxes, the
 * data source and the export buttons. Below that row sit the output path, the wrapped uncertainty
 * text and the tolerance choice. The right column holds the envelope plot and the zone text. Both
 * FigureView widgets reference images in t.reduce.figure, and addPlotSaving gives each one a
 * lambda that builds its PlotSheet from the current image.
 */
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/tester.h"
#include "core/windows/menseido.h"
#include "ui/plot_export.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// Picture1 and Picture2 of 面精度: show the plots the core draws, pixel for
// pixel (the wavefront error, the Millies-Lacroix envelope).
class FigureView : public QWidget {
public:
    // Holding a reference keeps the view on whatever the core last drew; it stays white while the
    // image is null. The width comes from FigurePicture and the height is passed in, so one class
    // serves both plots.
    FigureView(const QImage& image, int height) : image_(image) {
        setFixedSize(FigurePicture::kWidth, height);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setProperty("repaintOnRefresh", true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (image_.isNull())
            p.fillRect(rect(), Qt::white);
        else
            p.drawImage(0, 0, image_);
    }

private:
    const QImage& image_;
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
    const FigurePicture& f = t.reduce.figure;
    // tr looks texts up in the FigureWindow context, so titles and axis names follow any installed
    // translation and fall back to the Japanese source.
    auto tr = [](const char* s) { return QCoreApplication::translate("FigureWindow", s); };
    auto* plot = ui::named(new FigureView(f.image, FigurePicture::kHeight), MENSEIDO::Plot);
    // The lambda captures t by reference and reads the image when it is called, not when the
    // window is built.
    addPlotSaving(t, plot, u"figure"_s, [&t, tr] {
        return PlotSheet{plotTitle(t, tr("面精度")), tr("半径 (mm)"), tr("波面誤差 (nm)"),
                         t.reduce.figure.image};
    });
    left->addWidget(plot);
    left->addWidget(fixedPitch(MENSEIDO::FigureText));
    auto* row = new QHBoxLayout;
    // Each box is made just wide enough for its widest expected text plus 12 pixels; the
    // wavelength box, for example, fits 00000.0.
    auto box = [&](ControlId caption, const QString& text, ControlId id, const QString& widest) {
        row->addWidget(ui::label(caption, text));
        QLineEdit* b = ui::textBox(id);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(widest) + 12);
        row->addWidget(b);
    };
    box(MENSEIDO::WavelengthCaption, u"波長(nm)"_s, MENSEIDO::Wavelength, u"00000.0"_s);
    box(MENSEIDO::TargetConicCaption, u"目標K"_s, MENSEIDO::TargetConic, u"-0.0000000"_s);
    box(MENSEIDO::ObstructionCaption, u"中央遮蔽(mm)"_s, MENSEIDO::Obstruction, u"0000.0"_s);
    row->addWidget(ui::label(MENSEIDO::SourceCaption, u"データ"_s));
    row->addWidget(ui::comboBox(MENSEIDO::Source));
    row->addStretch(1);
    row->addWidget(ui::button(MENSEIDO::ExportText, u"PNG・テキスト出力"_s));
    row->addWidget(ui::button(MENSEIDO::ReportPdf, u"PDFレポート"_s));
    row->addWidget(ui::button(MENSEIDO::ExportExchange, u"wft・rz・CSV出力"_s));
    row->addWidget(ui::button(MENSEIDO::Close, u"閉じる"_s));
    left->addLayout(row);
    left->addWidget(ui::label(MENSEIDO::OutputPath));
    // How sure the figure is, and the tolerance it is held to.
    QLabel* uncertainty = ui::label(MENSEIDO::UncertaintyText);
    uncertainty->setWordWrap(true);
    left->addWidget(uncertainty);
    auto* tolerance = new QHBoxLayout;
    tolerance->addWidget(ui::comboBox(MENSEIDO::Tolerance));
    tolerance->addWidget(ui::label(MENSEIDO::ToleranceProbability));
    tolerance->addStretch(1);
    left->addLayout(tolerance);
    left->addStretch(1);
    h->addLayout(left);
    auto* right = new QVBoxLayout;
    auto* envelope =
        ui::named(new FigureView(f.envelope, FigurePicture::kEnvelopeHeight), MENSEIDO::Envelope);
    addPlotSaving(t, envelope, u"figure_envelope"_s, [&t, tr] {
        return PlotSheet{plotTitle(t, tr("面精度 ミリエ・ラクロア")), tr("半径 (mm)"),
                         tr("ゾーンの偏差 (mm)"), t.reduce.figure.envelope};
    });
    right->addWidget(envelope);
    right->addWidget(fixedPitch(MENSEIDO::ZoneText));
    right->addStretch(1);
    h->addLayout(right);
    return w;
}

}  // namespace

void registerFigureWindow(WindowManager& wm) { wm.add(MENSEIDO::window, buildFigure); }
