/*
 * Tests the one-page figure report and the exchange files. It checks page count and drawing for
 * figures reduced from synthetic conic readings, and how the report's shadowgram file is chosen.
 * It also covers output from the figure window (MENSEIDO) and from the command line. figureOf
 * builds a MeasuredFigure directly through reduceFigure, and page() paints the report into an
 * image. ReportTest instead records 14 zones through KIROKU_Click and runs sixtests, so the window
 * and the command line have records and files to read. Each overwrite is confirmed or refused
 * through the fake operator's queued answers.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "app/registry.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "history/exchange_command.h"
#include "history/figure_report.h"
#include "history/figure_source.h"
#include "history/report_path.h"
#include "measure/records.h"
#include "reduce/reduction.h"
#include "support/fakes.h"
#include "support/records_fakes.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

// A 200 mm f/5 mirror of conic e read at `zones` zones against the paraboloid.
MeasuredFigure figureOf(int zones, double e = 0.9) {
    ReductionInput in;
    for (int i = 1; i <= zones; ++i) {
        // Zones are evenly spaced out to 95 mm; with 14 zones they run 6.79, 13.57, … 95 mm. The
        // 2000 passed to conicSag is twice the 1000 mm focal length set below.
        const double r = 95.0 * i / zones;
        in.zone_mm.push_back(r);
        in.knife_mm.push_back(e * conicSag(r, 2000, e));
    }
    in.aperture_mm = 200;
    in.fl_mm = 1000;
    MeasuredFigure m;
    m.name = u"M01"_s;
    m.note = u"15 min W stroke, 1/3 overhang"_s;
    m.fu.input.in = in;
    m.fu.figure = reduceFigure(in);
    return m;
}

// The page as a picture at the PDF's resolution.
QImage page(const MeasuredFigure& m, const QImage& shadowgram) {
    // Millimetres are divided by 25.4 to get inches and multiplied by the report resolution; the
    // page is 180 × 267 mm.
    const QSizeF size(180.0 / 25.4 * kReportDpi, 267.0 / 25.4 * kReportDpi);
    QImage img(size.toSize(), QImage::Format_RGB32);
    // The resolution is set on both axes, as dpi / 0.0254 dots per metre, so lengths and
    // point-sized text are laid out as in the PDF.
    img.setDotsPerMeterX(static_cast<int>(std::lround(kReportDpi / 0.0254)));
    img.setDotsPerMeterY(img.dotsPerMeterX());
    img.fill(Qt::white);
    QPainter p(&img);
    drawFigureReport(p, size, m, shadowgram);
    return img;
}

// Requiring the newline after "/Type /Page" keeps the "/Type /Pages" node out of the count.
int pages(const QByteArray& pdf) { return static_cast<int>(pdf.count("/Type /Page\n")); }

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

TEST(FigureReport, OnePage_EvenWithAFullRecordTable) {
    // The 160-zone case checks that a full record table still fits on one page.
    for (int zones : {14, 160}) {
        SCOPED_TRACE(zones);
        const MeasuredFigure m = figureOf(zones);
        ASSERT_TRUE(m.figure().ok());
        const QByteArray pdf = figureReportPdf(m, {});
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_EQ(pages(pdf), 1);
    }
}

TEST(FigureReport, TheShadowgramIsOnThePage) {
    // A pure red shadowgram: only it puts red pixels on the page.
    QImage red(320, 240, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    // Every fourth pixel in each direction is sampled. The second call passes a null image, which
    // must leave zero red pixels.
    auto redPixels = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4)
                if (img.pixel(x, y) == qRgb(255, 0, 0)) ++n;
        return n;
    };
    const MeasuredFigure m = figureOf(14);
    EXPECT_GT(redPixels(page(m, red)), 10000);
    EXPECT_EQ(redPixels(page(m, {})), 0);
}

TEST(FigureReport, ShadowgramFile_FirstWrittenOfTheMeasurementElseTheFallback) {
    QTemporaryDir dir;
    // Each image is saved as a BMP, then its modification time is set ageS seconds into the past,
    // so a larger ageS means an older file.
    auto save = [&](const char* name, QColor c, int ageS) {
        QImage img(32, 24, QImage::Format_RGB32);
        img.fill(c);
        const QString path = dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(img.save(path, "BMP"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageS),
                                  QFileDevice::FileModificationTime));
    };
    EXPECT_TRUE(firstZoneImagePath(dir.path(), u"M01"_s).isEmpty());
    save("M01_2_P0.50.bmp", Qt::green, 100);
    save("M01_1_P1.00.bmp", Qt::blue, 200);  // written first: zone 1
    // The M010 and M02 files are older than either M01 file but belong to other measurements, so
    // they must not be chosen.
    save("M010_P1.00.bmp", Qt::red, 300);    // another measurement
    save("M02_P1.00.bmp", Qt::red, 400);
    MeasuredFigure m;
    m.image_path = firstZoneImagePath(dir.path(), u"M01"_s);
    EXPECT_TRUE(m.image_path.endsWith(u"M01_1_P1.00.bmp"_s)) << m.image_path.toStdString();
    // Among the two M01 files the older is M01_1 (200 s against 100 s), so the blue image is
    // loaded.
    EXPECT_EQ(reportShadowgram(m).pixelColor(0, 0), QColor(Qt::blue));
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.fill(Qt::yellow);
    // The file does not exist, so the frame passed as the second argument is used instead.
    m.image_path = dir.filePath(u"gone.bmp"_s);
    EXPECT_EQ(reportShadowgram(m, frame).pixelColor(0, 0), QColor(Qt::yellow));
}

namespace {

// 14 records of a conic e = 0.9 on a 200 mm f/5 paraboloid and their
// sixtests inputs, as the program writes them.
struct ReportTest : ::testing::Test {
    QTemporaryDir dir;
    FakePorts p;
    FakeProgramStarter starter;
    Tester t{p.ports()};

    ReportTest() {
        t.ports.starter = &starter;
        registerAllEvents(t);
        t.st.program_folder = dir.path();
        t.ui[MainWindow::Text1].text = dir.filePath(u"M"_s);
        t.st.kiroku_no = 1;
        t.st.M_R2 = 200;
        t.st.FL = 1000;
        t.st.M_R_P = 150;
        t.st.max_zone = 140;
        // M_R_P = 150 px spans the 100 mm radius, so the outer zone at 140 px sits at r1 = 93.33
        // mm. Each zone's knife reading is e (r² − r1²) / 4 FL: zone 1 reads 0, and zone 14 (10
        // px, r = 6.67 mm) reads 0.9 × (44.4 − 8711) / 4000 ≈ −1.95 mm.
        const double e = 0.9, r1 = 100.0 * 140 / 150;
        for (int zone = 1; zone <= 14; ++zone) {
            const int pix = 140 - 10 * (zone - 1);
            const double r = 100.0 * pix / 150;
            t.st.pos_zone = static_cast<std::int16_t>(zone);
            t.st.pos_zone_p = static_cast<std::int16_t>(pix);
            t.st.POS_Y_MM = e * (r * r - r1 * r1) / (4 * t.st.FL);
            // Each record is taken from the state set just above, so the zone and position must be
            // set before each click.
            KIROKU_Click(t);
        }
        // The command-line test reads sixtests_win.txt from the program folder, so sixtests runs
        // here, after all 14 records exist.
        t.events.fire(MainWindow::sixtests_go, Event::Click);
    }
};

// Runs the exchange command with a leading program name. Standard output is discarded, and up to
// 4095 bytes of the error stream are read back after a rewind. The function returns the exit code,
// or −100 when the command gives no code.
int runCommand(const QStringList& args, QString* err = nullptr) {
    std::FILE* out = std::tmpfile();
    std::FILE* e = std::tmpfile();
    const auto code = runExchangeCommand(QStringList{u"lyrnex"_s} + args, out, e);
    std::rewind(e);
    char buf[4096] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, e);
    if (err) *err = QString::fromLocal8Bit(buf, static_cast<qsizetype>(n));
    std::fclose(out);
    std::fclose(e);
    return code ? *code : -100;
}

}  // namespace

TEST_F(ReportTest, FromTheFigureWindow_BesideTheListAndAskedBeforeReplacing) {
    // The note carries a trailing space; the report's note must come back trimmed.
    t.ui[AUTOG::Note].text = u"15 min W stroke "_s;
    t.events.fire(MainWindow::MENSEIDO, Event::Click);
    // The report's figure is the window's, with the note of 自動測定.
    const auto m = recordsMeasuredFigure(t, t.reduce.figure);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->note, u"15 min W stroke"_s);
    EXPECT_EQ(m->figure().pv_nm, t.reduce.figure.last->pv_nm);
    EXPECT_EQ(m->readings.size(), 14u);
    t.events.fire(MENSEIDO::ReportPdf, Event::Click);
    // The name comes from the data prefix M and record number 1 written as 01, placed in the
    // program folder beside the list.
    const QString path = dir.filePath(u"M01_REPORT.PDF"_s);
    EXPECT_EQ(figureReportPath(t), path);
    EXPECT_EQ(pages(readAll(path)), 1);
    EXPECT_EQ(t.ui[MENSEIDO::OutputPath].text, u"出力: "_s + path);
    // Asked, and kept.
    QFile::resize(path, 3);
    p.op.answers = {false};
    t.events.fire(MENSEIDO::ReportPdf, Event::Click);
    EXPECT_TRUE(p.op.texts().last().contains(u"上書きしますか"_s));
    EXPECT_EQ(QFileInfo(path).size(), 3);
    // Without a figure it says so.
    t.events.fire(MainWindow::KIROKU_RES, Event::Click);
    // Clearing the operator texts first means the joined texts hold only the messages from this
    // click.
    p.op.clear();
    t.reduce.figure.last.reset();
    t.events.fire(MENSEIDO::ReportPdf, Event::Click);
    EXPECT_TRUE(p.op.texts().join(u' ').contains(u"面精度の計算結果がありません"_s));
}

TEST_F(ReportTest, FromTheCommandLine_DefaultNameNeverReplacedBadFileSaysWhy) {
    const QString win = dir.filePath(u"sixtests_win.txt"_s);
    QString err;
    ASSERT_EQ(runCommand({u"--report"_s, win}, &err), 0) << err.toStdString();
    const QString made = dir.filePath(u"sixtests_win_report.pdf"_s);
    EXPECT_EQ(pages(readAll(made)), 1);
    // A second run with the default name refuses to replace the first file, exits 1 and says so.
    EXPECT_EQ(runCommand({u"--report"_s, win}, &err), 1);
    EXPECT_TRUE(err.contains(u"not replaced"_s)) << err.toStdString();
    const QString named = dir.filePath(u"r.pdf"_s);
    EXPECT_EQ(runCommand({u"--report"_s, win, named, u"--wavelength"_s, u"632.8"_s}), 0);
    EXPECT_EQ(pages(readAll(named)), 1);
    EXPECT_EQ(runCommand({u"--report"_s, dir.filePath(u"none.txt"_s)}, &err), 1);
    EXPECT_TRUE(err.contains(u"does not exist"_s));
    // A missing input file exits with 2, as does --export given together with --report.
    EXPECT_EQ(runCommand({u"--report"_s}, &err), 2);
    EXPECT_EQ(runCommand({u"--report"_s, win, u"--export"_s, u"wft"_s, u"x"_s}, &err), 2);
    EXPECT_TRUE(err.contains(u"unknown argument with --report"_s)) << err.toStdString();
}

TEST_F(ReportTest, ExchangeFilesFromTheFigureWindow_BesideTheListAskedBeforeReplacing) {
    t.events.fire(MainWindow::MENSEIDO, Event::Click);
    t.events.fire(MENSEIDO::ExportExchange, Event::Click);
    const QStringList paths = exchangeFilePaths(t);
    ASSERT_EQ(paths, (QStringList{dir.filePath(u"M01.wft"_s), dir.filePath(u"M01_rz.txt"_s),
                                  dir.filePath(u"M01_records.csv"_s)}));
    EXPECT_EQ(t.ui[MENSEIDO::OutputPath].text, u"出力: "_s + paths.join(u" , "_s));
    EXPECT_TRUE(readAll(paths[0]).startsWith("256\n256\n"));
    EXPECT_TRUE(readAll(paths[1]).startsWith("# LYRNEX mirror figure: M01"));
    EXPECT_EQ(readAll(paths[2]).count('\n'), 15);  // header and 14 records
    QFile::resize(paths[1], 3);
    // The first overwrite question is answered Yes and the second No. The rz file then keeps its 3
    // bytes, and the status reports the output as cancelled.
    p.op.answers = {true, false};
    t.events.fire(MENSEIDO::ExportExchange, Event::Click);
    EXPECT_EQ(QFileInfo(paths[1]).size(), 3);
    EXPECT_EQ(t.ui[MENSEIDO::OutputPath].text, u"出力を取りやめました。"_s);
}
