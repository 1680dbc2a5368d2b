/*
 * Lays out two windows, compgf and smooth, and registers their builders with the window manager.
 * compgf holds one CompositeView that paints the core's composite image, kept in the Tester as
 * cmp_picture. smooth groups the frames-per-composite box, the continuous or single choice and the
 * averaging level, with apply and close buttons.
 */
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

#include "core/tester.h"
#include "core/windows/compgf.h"
#include "core/windows/smooth.h"
#include "ui/widgets.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

// Picture1 of compgf: the composite the core painted, pixel for pixel; black
// until one is painted.
class CompositeView : public QWidget {
public:
    // The member is a reference, so each paint shows the image the core holds at that moment, and
    // that image must outlive the view; the repaintOnRefresh property makes the form binder call
    // update on every refresh.
    explicit CompositeView(const QImage& picture) : picture_(picture) {
        setFixedSize(320, 240);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setProperty("repaintOnRefresh", true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (picture_.isNull())
            p.fillRect(rect(), Qt::black);
        else
            p.drawImage(0, 0, picture_);
    }

private:
    const QImage& picture_;
};

QWidget* buildCompgf(Tester& t) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(ui::named(new CompositeView(t.st.cmp_picture), compgf::Composite));
    // SetFixedSize, with zero margins, makes the window exactly the view's fixed 320 by 240.
    v->setSizeConstraint(QLayout::SetFixedSize);
    return w;
}

QWidget* buildSmooth(Tester&) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(ui::label(smooth::CountCaption), 0, 0);
    g->addWidget(ui::textBox(smooth::FramesPerComposite), 0, 1);
    auto* frame = ui::named(new QGroupBox(u"コンポジット"_s), smooth::KindGroup);
    auto* f = new QVBoxLayout(frame);
    f->addWidget(ui::label(smooth::KindCaption));
    f->addWidget(ui::option(smooth::Continuous, {}));
    f->addWidget(ui::option(smooth::Single, {}));
    g->addWidget(frame, 1, 0, 1, 2);
    g->addWidget(ui::label(smooth::AveragingCaption), 2, 0);
    g->addWidget(ui::textBox(smooth::AveragingLevel), 2, 1, Qt::AlignTop);
    g->addWidget(ui::button(smooth::Apply, {}), 3, 0);
    g->addWidget(ui::button(smooth::Close, {}), 3, 1);
    return w;
}

}  // namespace

void registerCompositeWindows(WindowManager& wm) {
    wm.add(compgf::window, buildCompgf);
    wm.add(smooth::window, buildSmooth);
}
