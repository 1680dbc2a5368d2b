// The plots of the windows saved as pictures from their context menus.
#include "ui/plot_export.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "app/registry.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "core/windows/zonepm.h"
#include "support/fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

struct Windows {
    FakePorts p;
    Tester t{p.ports()};
    WindowManager wm{t};
    QTemporaryDir dir;
    Windows() {
        registerAllEvents(t);
        registerWindows(wm);
        t.st.program_folder = dir.path();
        t.st.M_R2 = 200;
        t.st.FL = 1000;
    }
    // The save of that format from the view's context menu; the path it said.
    QString save(QWidget* view, const QString& caption) {
        p.op.clear();
        for (QAction* a : view->actions())
            if (a->text() == caption) a->trigger();
        if (p.op.shown.size() != 1) return {};
        const QString said = p.op.shown[0].text;
        const QString prefix = u"保存しました: "_s;
        return said.startsWith(prefix) ? said.mid(prefix.size()) : QString();
    }
};

QImage filled(QSize size) {
    QImage i(size, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    return i;
}

}  // namespace

// Each plot saves as PNG (larger than the window shows it) and as SVG, both
// with the title naming the mirror and the time and the axes' captions; the
// operator is told where each file went.
TEST(PlotExport, EveryPlotSavesAsPngAndSvgWithItsTitleAndAxes) {
    Windows w;
    w.t.graphs.graph.image = filled({380, 540});
    w.t.reduce.figure.image = filled({520, 300});
    w.t.zones.kdf_chart = filled({209, 105});
    const struct {
        ControlId view;
        QString title;
        QString axis;
        QImage* plot;
    } cases[] = {
        {graph::Plot, u"ナイフ位置グラフ"_s, u"ゾーン (鏡の半径の %)"_s, &w.t.graphs.graph.image},
        {MENSEIDO::Plot, u"面精度"_s, u"波面誤差 (nm)"_s, &w.t.reduce.figure.image},
        {ZONEPM::Chart, u"ゾーン輝度差"_s, u"輝度差 右−左 (階調)"_s, &w.t.zones.kdf_chart},
        {MainWindow::Image, u"輝度グラフ"_s, u"輝度 (階調)"_s, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        QWidget* root = w.wm.build(*c.view.window);
        auto* view = root->findChild<QWidget*>(QLatin1String(c.view.name()));
        ASSERT_NE(view, nullptr);
        const QSize plotSize = c.plot ? c.plot->size() : QSize(320, 191);

        const QString png = w.save(view, u"PNG で保存"_s);
        ASSERT_FALSE(png.isEmpty()) << w.p.op.texts().join(u'\n').toStdString();
        EXPECT_TRUE(png.startsWith(w.dir.path())) << png.toStdString();
        EXPECT_TRUE(png.endsWith(u".png"_s));
        const QImage picture(png);
        ASSERT_FALSE(picture.isNull());
        EXPECT_GE(picture.width(), plotSize.width() * 2);
        EXPECT_GE(picture.height(), plotSize.height() * 2);

        const QString svg = w.save(view, u"SVG で保存"_s);
        ASSERT_FALSE(svg.isEmpty());
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (const QString& part :
             {c.title, u"φ200.0 mm"_s, u"f 1000.0 mm (F5.0)"_s, u"2026-12-12 09:05:07"_s, c.axis})
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
    }
    // Two saves in the same second do not replace each other.
    QWidget* chart = w.wm.window(ZONEPM::window)->findChild<QWidget*>(u"Picture1"_s);
    EXPECT_NE(w.save(chart, u"PNG で保存"_s), w.save(chart, u"PNG で保存"_s));
}

// A plot not drawn yet, or a folder that cannot be written, is said, and no
// file is claimed.
TEST(PlotExport, NothingToSaveOrNoWayToWriteIsSaid) {
    Windows w;
    QWidget* root = w.wm.build(graph::window);
    QWidget* view = root->findChild<QWidget*>(u"Picture1"_s);
    ASSERT_TRUE(w.t.graphs.graph.image.isNull());
    EXPECT_TRUE(w.save(view, u"PNG で保存"_s).isEmpty());
    ASSERT_EQ(w.p.op.shown.size(), 1u);
    EXPECT_EQ(w.p.op.shown[0].icon, Operator::Icon::Warning);
    EXPECT_TRUE(QDir(w.dir.path()).entryList(QDir::Files).isEmpty());

    w.t.graphs.graph.image = filled({380, 540});
    w.t.st.program_folder = w.dir.filePath(u"no/such/folder"_s);
    for (const QString& format : {u"PNG で保存"_s, u"SVG で保存"_s}) {
        EXPECT_TRUE(w.save(view, format).isEmpty());
        ASSERT_EQ(w.p.op.shown.size(), 1u);
        EXPECT_EQ(w.p.op.shown[0].icon, Operator::Icon::Warning);
        EXPECT_TRUE(w.p.op.shown[0].text.contains(u"no/such/folder"_s));
    }
}
