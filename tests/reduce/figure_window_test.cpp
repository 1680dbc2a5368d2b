#include "reduce/figure_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#include "app/registry.h"
#include "core/cp932.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "measure/records.h"
#include "reduce/figure_text.h"
#include "reduce/records_figure.h"
#include "reduce/reduction.h"
#include "reduce/set_figure.h"
#include "support/fakes.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

// A 200 mm f/5 mirror, default zones; readings of a conic e = 0.9 referred to
// zone 1: the window must show 78 nm P-V against the paraboloid.
struct FigureWindowTest : ::testing::Test {
    QTemporaryDir dir;
    FakePorts p;
    Tester t{p.ports()};

    FigureWindowTest() {
        registerAllEvents(t);
        t.st.program_folder = dir.path();
        t.ui[MainWindow::Text1].text = dir.filePath(u"M"_s);
        t.st.kiroku_no = 3;
        t.st.M_R2 = 200;
        t.st.FL = 1000;
        t.st.M_R_P = 150;
        t.st.max_zone = 140;
    }
    void record(int zone, double e = 0.9) {
        const int pix = 140 - 10 * (zone - 1);
        const double r = 100.0 * pix / 150, r1 = 100.0 * 140 / 150;
        t.st.pos_zone = static_cast<std::int16_t>(zone);
        t.st.pos_zone_p = static_cast<std::int16_t>(pix);
        t.st.POS_Y_MM = e * (r * r - r1 * r1) / 4000;
        ASSERT_TRUE(t.events.fire(MainWindow::KIROKU, Event::Click));
    }
    Form& fig() { return t.ui[MENSEIDO::window]; }
    QString figures() { return fig()[MENSEIDO::Label1].text; }
    void open() { ASSERT_TRUE(t.events.fire(MainWindow::MENSEIDO, Event::Click)); }
};

double pvOf(const QString& figures) {
    return figures.section(u"P-V : "_s, 1).section(QLatin1Char(' '), 0, 0).toDouble();
}

}  // namespace

TEST_F(FigureWindowTest, FollowsTheRecordTable_AddCancelClear) {
    record(1);
    open();
    EXPECT_TRUE(fig().shown);
    EXPECT_EQ(fig().caption, u"面精度"_s);
    // One zone: no figure, and the export is off.
    EXPECT_TRUE(figures().contains(u"２ゾーン以上"_s));
    EXPECT_FALSE(fig()[MENSEIDO::Command1].enabled);
    for (int z = 2; z <= 14; ++z) record(z);
    EXPECT_NEAR(pvOf(figures()), 78.1, 0.5) << figures().toStdString();
    EXPECT_TRUE(figures().contains(u"最適円錐定数 K : -0.9000"_s));
    EXPECT_TRUE(fig()[MENSEIDO::Command1].enabled);
    EXPECT_EQ(fig()[MENSEIDO::Label2].text.count(QLatin1Char('\n')), 14 + 1);

    // Cancelling the inner zones changes the figure; clearing removes it.
    const QString all = figures();
    ASSERT_TRUE(t.events.fire(MainWindow::KIROKU_CAN, Event::Click));
    EXPECT_NE(figures(), all);
    ASSERT_TRUE(t.events.fire(MainWindow::KIROKU_RES, Event::Click));
    EXPECT_TRUE(figures().contains(u"２ゾーン以上"_s));
    EXPECT_FALSE(fig()[MENSEIDO::Command1].enabled);
}

TEST_F(FigureWindowTest, RepeatedZonesAreAveraged_ZoneBeyondTheMirrorIsNamed) {
    open();
    for (int z = 1; z <= 14; ++z) record(z, 1.0);
    record(5, 1.0);  // the operator took zone 5 again
    EXPECT_LT(pvOf(figures()), 0.5);
    EXPECT_EQ(fig()[MENSEIDO::Label2].text.count(QLatin1Char('\n')), 14 + 1);

    t.st.pos_zone_p = 170;  // a zone drawn outside the 150-pixel mirror
    t.st.pos_zone = 1;
    ASSERT_TRUE(t.events.fire(MainWindow::KIROKU, Event::Click));
    EXPECT_TRUE(figures().contains(u"鏡の外"_s)) << figures().toStdString();
}

TEST_F(FigureWindowTest, Wavelength_ChangesFiguresInWaves_BadTextKeepsTheLast) {
    open();
    for (int z = 1; z <= 14; ++z) record(z);
    const QString at550 = figures();
    fig()[MENSEIDO::Text1].text = u"633"_s;
    ASSERT_TRUE(t.events.fire(MENSEIDO::Text1, Event::Change));
    EXPECT_DOUBLE_EQ(t.reduce.figure.wavelength_nm, 633);
    EXPECT_NE(figures(), at550);
    EXPECT_NEAR(pvOf(figures()), pvOf(at550), 1e-9);
    for (const char* bad : {"abc", "-5", "0", ""}) {
        fig()[MENSEIDO::Text1].text = QString::fromUtf8(bad);
        t.events.fire(MENSEIDO::Text1, Event::Change);
        EXPECT_DOUBLE_EQ(t.reduce.figure.wavelength_nm, 633) << bad;
    }
}

TEST_F(FigureWindowTest, Export_WritesTheProfileBesideTheListFile) {
    open();
    for (int z = 1; z <= 14; ++z) record(z);
    ASSERT_TRUE(t.events.fire(MENSEIDO::Command1, Event::Click));
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
    QFile f(dir.filePath(u"M03_FIG.TXT"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QStringList lines = cp932::decode(bytes).split(u"\r\n"_s, Qt::SkipEmptyParts);
    int comments = 0;
    while (comments < lines.size() && lines[comments].startsWith(QLatin1Char(';'))) ++comments;
    EXPECT_TRUE(lines.mid(0, comments).join(u'\n').contains(u"wavefront P-V"_s));
    const QStringList data = lines.mid(comments);
    ASSERT_EQ(data.size(), 201);
    // "r z" in mm from the centre to the edge; the wavefront is twice z.
    double lo = 1, hi = -1;
    for (const QString& l : data) {
        const QStringList rz = l.split(QLatin1Char(' '));
        ASSERT_EQ(rz.size(), 2) << l.toStdString();
        lo = std::min(lo, rz[1].toDouble());
        hi = std::max(hi, rz[1].toDouble());
    }
    EXPECT_EQ(data.front().section(u' ', 0, 0), u"0.000"_s);
    EXPECT_EQ(data.back().section(u' ', 0, 0), u"100.000"_s);
    EXPECT_NEAR(2e6 * (hi - lo), t.reduce.figure.last->pv_nm, 1.0);
    EXPECT_TRUE(fig()[MENSEIDO::Label4].text.endsWith(u"M03_FIG.TXT"_s));
}

// The installed program: the files go to the data folder among the user's
// documents, made by this first save, and the status line says where.
TEST_F(FigureWindowTest, Export_InstalledDataFolderMadeAndTheFilesNamed) {
    const QString docs = dir.filePath(u"Documents/LYRNEX"_s);
    t.st.data_folder = docs;
    t.ui[MainWindow::Text1].text = docs + u"/M"_s;
    open();
    for (int z = 1; z <= 14; ++z) record(z);
    ASSERT_TRUE(t.events.fire(MENSEIDO::Command1, Event::Click));
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(docs + u"/M03_FIG.TXT"_s));
    EXPECT_EQ(p.op.notices, QStringList{u"保存しました: "_s + docs + u"/M03_FIG.PNG、"_s + docs +
                                        u"/M03_FIG.TXT"_s});
}

TEST_F(FigureWindowTest, Export_MissingFolderOrNoFigure_SaysSoAndWritesNothing) {
    open();
    ASSERT_TRUE(t.events.fire(MENSEIDO::Command1, Event::Click));
    ASSERT_EQ(p.op.shown.size(), 1u);
    EXPECT_EQ(p.op.shown[0].text, u" 面精度の計算結果がありません。"_s);
    for (int z = 1; z <= 14; ++z) record(z);
    p.op.clear();
    t.ui[MainWindow::Text1].text = dir.filePath(u"no/such/M"_s);
    ASSERT_TRUE(t.events.fire(MENSEIDO::Command1, Event::Click));
    ASSERT_EQ(p.op.shown.size(), 1u);
    EXPECT_TRUE(p.op.shown[0].text.contains(u"書き込めませんでした"_s));
    EXPECT_FALSE(QDir(dir.filePath(u"no"_s)).exists());
}

TEST_F(FigureWindowTest, Plot_ShowsTheBandAndTheCurve) {
    open();
    for (int z = 1; z <= 14; ++z) record(z);
    const QImage& img = t.reduce.figure.image;
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(FigurePicture::kWidth, FigurePicture::kHeight));
    int band = 0, curve = 0, zones = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            band += c == qRgb(215, 240, 215);
            curve += qBlue(c) > 150 && qRed(c) < 80 && qGreen(c) < 80;
            zones += qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60;
        }
    }
    EXPECT_GT(band, 1000);
    EXPECT_GT(curve, 400);
    EXPECT_GT(zones, 14 * 10);
}

// The real windows, offscreen: the menu item beside sixtests opens 面精度.
TEST_F(FigureWindowTest, MenuItemBesideSixtests_OpensTheWindow) {
    WindowManager wm{t};
    registerWindows(wm);
    wm.build(MainWindow::window);
    wm.refreshAll();
    for (int z = 1; z <= 14; ++z) record(z);
    QWidget* main = wm.window(MainWindow::window);
    auto* go = main->findChild<QAction*>(u"sixtests_go"_s);
    auto* item = main->findChild<QAction*>(u"MENSEIDO"_s);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(go, nullptr);
    const auto actions = go->associatedObjects();
    ASSERT_FALSE(actions.isEmpty());
    auto* menu = qobject_cast<QMenu*>(actions.front());
    ASSERT_NE(menu, nullptr);
    const auto list = menu->actions();
    EXPECT_EQ(list.indexOf(item), list.indexOf(go) + 1);
    EXPECT_EQ(item->text(), u"面精度"_s);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QWidget* w = wm.window(MENSEIDO::window);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), u"面精度"_s);
    auto* label = w->findChild<QLabel*>(u"Label1"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().contains(u"波面誤差 P-V"_s));
    auto* close = w->findChild<QPushButton*>(u"Command2"_s);
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(FigureWindowTest, FigureLinesOfARun_FromItsFirstRecord) {
    for (int z = 1; z <= 3; ++z) record(z, 1.0);  // an earlier run of a paraboloid
    for (int z = 1; z <= 14; ++z) record(z);
    const QStringList lines = recordsFigureLines(t, 4);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(u"lyrnex: mirror figure of 14 zones"_s));
    EXPECT_TRUE(lines.join(u'\n').contains(u"best-fit conic K -0.9000"_s));
    const QStringList none = recordsFigureLines(t, 17);
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0],
              u"lyrnex: no mirror figure: at least two zones are needed to "
              "reduce the figure"_s);
}

// What a mirror maker acts on, in the window's Japanese: the surface error
// with its sign in words and a λ/n rating, both Strehl ratios labelled, the
// best-fit radius and knife, the high bands; the same figures as --reduce's.
TEST_F(FigureWindowTest, Text_SurfaceErrorStrehlKnifeAndHighBands_AsTheReduction) {
    open();
    for (int z = 1; z <= 14; ++z) record(z);
    const QString f = figures();
    for (const char* s : {"面誤差 P-V : ", "高い面 +", "低い面 -", "(瞳積分・最良焦点)",
                          "(マレシャル近似)", "最適曲率半径 : ", "最良焦点のナイフ位置 Y : ",
                          "高い帯: ", "測定範囲 6.7～93.3 mm", "λ/"}) {
        EXPECT_TRUE(f.contains(QString::fromUtf8(s))) << s << "\n" << f.toStdString();
    }
    const Reduction r = reduceFigure(recordsReductionInput(t, 1, 550));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(f.contains(u"高い帯: "_s + highBandsText(r, u"なし"_s))) << f.toStdString();
    // An under-corrected conic against the paraboloid is high at the edge and the centre.
    EXPECT_GT(r.high_bands.size(), 1u);
    EXPECT_GT(r.high_bands[0].to_mm, 95);

    // The obstruction leaves the centre out of the figures.
    t.st.obstruction_mm = 60;
    RefreshFigure(t);
    EXPECT_TRUE(figures().contains(u"中央遮蔽 : 60 mm"_s));
    EXPECT_LT(pvOf(figures()), pvOf(f));
}

// The extrapolated bands, inside the first zone and beyond the last, are
// shaded; an aperture typed twice too large shades most of the plot and warns.
TEST_F(FigureWindowTest, Plot_ShadesWhatNoZoneMeasured) {
    open();
    for (int z = 1; z <= 14; ++z) record(z);
    const QImage& img = t.reduce.figure.image;
    const int y = 14 + (FigurePicture::kHeight - 50) / 2 - 14;  // in the ±λ/8 band, off the curve
    auto column = [&](double r_mm) {
        return static_cast<int>(56 + r_mm / 100 * (FigurePicture::kWidth - 70));
    };
    auto shaded = [&](double r_mm) {
        int n = 0;
        for (int dy = -6; dy <= 6; ++dy)
            n += img.pixel(column(r_mm), y + dy) != qRgb(215, 240, 215);
        return n;
    };
    EXPECT_EQ(shaded(50), 0);
    EXPECT_GT(shaded(97), 6);
    EXPECT_GT(shaded(3), 6);
    EXPECT_FALSE(figures().contains(u"注意"_s));

    t.st.M_R2 = 400;
    RefreshFigure(t);
    EXPECT_TRUE(figures().contains(u"注意: 最も外のゾーンが半径の90%より内側です。"_s))
        << figures().toStdString();
}

// The plot and the text go out together, PNG and text under the data-file
// prefix; a file already there is replaced only after Yes.
TEST_F(FigureWindowTest, Export_PlotAndTextTogether_NeverOverAFileWithoutAsking) {
    open();
    for (int z = 1; z <= 14; ++z) record(z);
    ASSERT_TRUE(t.events.fire(MENSEIDO::Command1, Event::Click));
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u'|').toStdString();
    const QString png = dir.filePath(u"M03_FIG.PNG"_s), txt = dir.filePath(u"M03_FIG.TXT"_s);
    QImage sheet(png);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GE(sheet.width(), FigurePicture::kWidth);
    EXPECT_GT(sheet.height(), FigurePicture::kHeight + 100);  // the text below the plot
    EXPECT_EQ(sheet.copy(0, 0, FigurePicture::kWidth, FigurePicture::kHeight)
                  .convertToFormat(QImage::Format_RGB32),
              t.reduce.figure.image.convertToFormat(QImage::Format_RGB32));

    // No: both files stay as they were.
    QFile(txt).open(QIODevice::WriteOnly | QIODevice::Truncate);
    p.op.answers = {false};
    ASSERT_TRUE(t.events.fire(MENSEIDO::Command1, Event::Click));
    ASSERT_EQ(p.op.shown.size(), 1u);
    EXPECT_TRUE(p.op.shown[0].text.contains(u"M03_FIG.TXT は既にあります。上書きしますか。"_s));
    EXPECT_EQ(QFileInfo(txt).size(), 0);
    // Yes to both.
    p.op.clear();
    p.op.answers = {true, true};
    ASSERT_TRUE(t.events.fire(MENSEIDO::Command1, Event::Click));
    EXPECT_EQ(p.op.shown.size(), 2u);
    EXPECT_GT(QFileInfo(txt).size(), 1000);
}

// The Millies-Lacroix envelope as a graph: the band of +-tolerance and each
// zone's deviation on it, filled within the band, open outside.
TEST_F(FigureWindowTest, EnvelopeGraph_ZonesAgainstTheirBand) {
    open();
    auto count = [&] {
        const QImage& img = t.reduce.figure.envelope;
        int band = 0, filled = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                band += c == qRgb(215, 230, 250);
                filled += qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60;
            }
        }
        return std::pair{band, filled};
    };
    for (int z = 1; z <= 14; ++z) record(z);
    ASSERT_EQ(t.reduce.figure.envelope.size(),
              QSize(FigurePicture::kWidth, FigurePicture::kEnvelopeHeight));
    const auto [band, within] = count();
    EXPECT_GT(band, 2000);
    EXPECT_GT(within, 14 * 15);
    // A sphere against the paraboloid: its outer zones leave the band.
    ASSERT_TRUE(t.events.fire(MainWindow::KIROKU_RES, Event::Click));
    for (int z = 1; z <= 14; ++z) record(z, 0.0);
    const Reduction& r = *t.reduce.figure.last;
    ASSERT_TRUE(r.ok());
    ASSERT_FALSE(r.zones.back().within);
    EXPECT_LT(count().second, within);
}

// The target conic and the obstruction as boxes: the figure changes at once;
// text that is not a number keeps the last value, an empty conic box goes
// back to the settings'.
TEST_F(FigureWindowTest, TargetConicAndObstructionBoxes_ChangeTheFigureAtOnce) {
    open();
    for (int z = 1; z <= 14; ++z) record(z);
    EXPECT_EQ(fig()[MENSEIDO::TargetConic].text, u"-1"_s);
    EXPECT_EQ(fig()[MENSEIDO::Obstruction].text, u"0"_s);
    const double against1 = pvOf(figures());
    EXPECT_NEAR(against1, 78.1, 0.5);
    auto type = [&](ControlId box, const char* text) {
        fig()[box].text = QString::fromUtf8(text);
        ASSERT_TRUE(t.events.fire(box, Event::Change));
    };
    type(MENSEIDO::TargetConic, "-0.9");
    EXPECT_LT(pvOf(figures()), 1.0) << figures().toStdString();
    EXPECT_TRUE(figures().contains(u"(目標 K : -0.9000)"_s));
    type(MENSEIDO::TargetConic, "abc");
    EXPECT_LT(pvOf(figures()), 1.0);
    // Kept while the window is closed and opened again.
    t.ui[MENSEIDO::window].shown = false;
    open();
    EXPECT_EQ(fig()[MENSEIDO::TargetConic].text, u"-0.9"_s);
    type(MENSEIDO::TargetConic, "");
    EXPECT_NEAR(pvOf(figures()), against1, 1e-9);

    type(MENSEIDO::Obstruction, "60");
    EXPECT_DOUBLE_EQ(t.st.obstruction_mm, 60);
    EXPECT_TRUE(figures().contains(u"中央遮蔽 : 60 mm"_s));
    EXPECT_LT(pvOf(figures()), against1);
    type(MENSEIDO::Obstruction, "-5");
    EXPECT_DOUBLE_EQ(t.st.obstruction_mm, 60);
    type(MENSEIDO::Obstruction, "190");
    EXPECT_TRUE(figures().contains(u"中央遮蔽の直径"_s)) << figures().toStdString();
}

// Three passes over fourteen zones (noise 4 µm, a minute a reading), or one
// pass with the search's estimates: the intervals beside the figures, the
// source below them and the chance of the tolerance chosen.
TEST_F(FigureWindowTest, IntervalsAndProbability_FromSetsOrTheSearch_NoneWithoutEither) {
    struct Case {
        const char* name;
        int sets;
        double search_se;
        const char* source;  // in Label7
        bool intervals;
    };
    for (const Case& c : {Case{"three sets", 3, 0, "繰り返しの読み", true},
                          Case{"one set, estimated", 1, 0.003, "1 セットの探索", true},
                          Case{"one set, no estimate", 1, 0, "区間なし", false}}) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(4);
        std::normal_distribution<double> noise(0, 0.004);
        RecordTable& rec = t.st.records;
        rec.n_kiroku = 0;
        for (int s = 1; s <= c.sets; ++s) {
            for (int k = 0; k < 14; ++k) {
                const int zone = s % 2 == 1 ? k + 1 : 14 - k;
                const double r = 100.0 * (140 - 10 * (zone - 1)) / 150;
                MeasurementRecord& m = rec[++rec.n_kiroku];
                m = MeasurementRecord{};
                m.zone_no = static_cast<std::int16_t>(zone);
                m.zone_mm = r;
                m.knife_y = 0.9 * r * r / 4000 + (c.sets > 1 ? noise(rng) : 0.0);
                m.set = static_cast<std::int16_t>(s);
                m.time_ms = 60000 * rec.n_kiroku;
                m.knife_y_se = c.search_se;
            }
        }
        open();
        const QString text = figures();
        EXPECT_EQ(text.contains(u"[95%: "_s), c.intervals) << text.toStdString();
        EXPECT_TRUE(fig()[MENSEIDO::UncertaintyText].text.contains(QString::fromUtf8(c.source)))
            << fig()[MENSEIDO::UncertaintyText].text.toStdString();
        EXPECT_EQ(fig()[MENSEIDO::Tolerance].items.size(), 5);
        const QString p = fig()[MENSEIDO::ToleranceProbability].text;
        if (!c.intervals) {
            EXPECT_TRUE(p.contains(u"区間なし"_s)) << p.toStdString();
            continue;
        }
        // 78 nm P-V: lambda/4 (137 nm) is met in every draw, lambda/8 in none.
        EXPECT_EQ(p, u"λ/4 を満たす確率 100 %"_s);
        fig()[MENSEIDO::Tolerance].listIndex = 3;
        ASSERT_TRUE(t.events.fire(MENSEIDO::Tolerance, Event::Click));
        const QString eighth = fig()[MENSEIDO::ToleranceProbability].text;
        EXPECT_TRUE(eighth.startsWith(u"λ/8 を満たす確率 "_s)) << eighth.toStdString();
        EXPECT_LT(eighth.section(u' ', 2, 2).toInt(), 10) << eighth.toStdString();
        fig()[MENSEIDO::Tolerance].listIndex = 1;
        const double pv = pvOf(text);
        const QString iv = text.section(u"[95%: "_s, 1).section(u" nm]"_s, 0, 0);
        EXPECT_LT(iv.section(u"～"_s, 0, 0).toDouble(), pv + 1);
        EXPECT_GT(iv.section(u"～"_s, 1, 1).toDouble(), pv - 1);
        EXPECT_TRUE(
            recordsFigureLines(t, 1).join(u'\n').contains(u"95 % interval  wavefront P-V"_s));
        fig().shown = false;
    }
}

// One pass without estimates: the window's texts and the exported file are
// those of a figure without intervals.
TEST_F(FigureWindowTest, OneSetWithoutEstimates_KeepsTheTextsAndTheFile) {
    open();
    for (int z = 1; z <= 14; ++z) record(z);
    EXPECT_FALSE(figures().contains(u"95"_s));
    EXPECT_FALSE(fig()[MENSEIDO::Label2].text.contains(u"95"_s));
    ASSERT_TRUE(t.events.fire(MENSEIDO::Command1, Event::Click));
    QFile f(dir.filePath(u"M03_FIG.TXT"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString file = cp932::decode(f.readAll());
    EXPECT_FALSE(file.contains(u"interval"_s));
    EXPECT_FALSE(file.contains(u"uncertainty"_s));
    const QStringList lines = recordsFigureLines(t, 1);
    EXPECT_TRUE(lines.back().startsWith(u"lyrnex: uncertainty    none: each zone was read once"_s))
        << lines.back().toStdString();
}

// The real window offscreen: the tolerance box and the probability beside it.
TEST_F(FigureWindowTest, RealWindow_ShowsTheToleranceChoiceAndItsProbability) {
    WindowManager wm{t};
    registerWindows(wm);
    wm.build(MainWindow::window);
    for (int z = 1; z <= 14; ++z) record(z);
    for (int z = 1; z <= 14; ++z) record(z, 0.9 + 0.0001 * z);  // a second pass
    open();
    wm.refreshAll();
    QWidget* w = wm.window(MENSEIDO::window);
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QComboBox*>(u"Combo1"_s);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 5);
    EXPECT_EQ(box->currentText(), u"波面 P-V ≤ λ/4"_s);
    auto* label = w->findChild<QLabel*>(u"Label8"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(u"λ/4 を満たす確率 "_s)) << label->text().toStdString();
    EXPECT_TRUE(w->findChild<QLabel*>(u"Label1"_s)->text().contains(u"[95%: "_s));
    Q_EMIT box->activated(0);
    wm.refreshAll();
    EXPECT_TRUE(label->text().startsWith(u"ストレール比 0.8 以上 を満たす確率 "_s))
        << label->text().toStdString();
}

// A reading 5 deviations off in three passes is named under the figures by
// its record, and the figure stands on the other two.
// The search's readings lie on its 0.01 mm jog grid: three passes of which
// one zone's readings differ by a jog reject nothing; readings off the grid
// count down to half a thousandth.
TEST_F(FigureWindowTest, ReadingsOnTheJogGrid_OneJogApartIsNotWild) {
    std::vector<SetReading> grid;
    for (int s = 1; s <= 3; ++s)
        for (int zone = 1; zone <= 10; ++zone)
            grid.push_back({10.0 * zone, -0.01 * zone, s, 60.0 * s});
    grid[15].knife_mm += 0.01;
    EXPECT_DOUBLE_EQ(readingResolutionMm(grid), 0.01);
    RecordTable& rec = t.st.records;
    for (const SetReading& r : grid) {
        MeasurementRecord& m = rec[++rec.n_kiroku];
        m.zone_mm = r.zone_mm;
        m.knife_y = r.knife_mm;
        m.set = static_cast<std::int16_t>(r.set);
        m.time_ms = static_cast<std::int64_t>(r.time_s * 1000);
    }
    t.st.M_R2 = 200;
    t.st.FL = 1000;
    const SetFigureInput onGrid = recordsFigureInput(t, 1, 550, 0);
    for (const ZoneSet& z : onGrid.sets.zones) EXPECT_TRUE(z.rejected.empty()) << z.zone_mm;
    grid[3].knife_mm += 0.0003;
    EXPECT_DOUBLE_EQ(readingResolutionMm(grid), 0.0005);
}

TEST_F(FigureWindowTest, RejectedReading_IsNamedByItsRecord) {
    RecordTable& rec = t.st.records;
    for (int s = 1; s <= 3; ++s) {
        for (int zone = 1; zone <= 14; ++zone) {
            const double r = 100.0 * (140 - 10 * (zone - 1)) / 150;
            MeasurementRecord& m = rec[++rec.n_kiroku];
            m.zone_no = static_cast<std::int16_t>(zone);
            m.zone_mm = r;
            // -1, 0, +1 deviation in turns, so that no drift shows.
            m.knife_y = 0.9 * r * r / 4000 + 0.002 * (rec.n_kiroku % 3 - 1);
            m.set = static_cast<std::int16_t>(s);
            m.time_ms = 60000 * rec.n_kiroku;
        }
    }
    rec[20].knife_y += 0.01;  // zone 6 of the second pass
    // A reading the run rejected already is not in the figure's input: the
    // readings after it are still named by their own records.
    rec[2].rejected = true;
    open();
    const QString text = fig()[MENSEIDO::UncertaintyText].text;
    EXPECT_TRUE(text.contains(u"除外した読み: 記録 20 (r = 60.0 mm)"_s)) << text.toStdString();
    EXPECT_NEAR(pvOf(figures()), 78.1, 2);
}
