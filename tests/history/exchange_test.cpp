/*
 * Checks the export and import of a reduced mirror figure against analytic numbers. A conic figure
 * of known error is reduced, written as a wavefront map and read back, and its RMS and profile
 * must match the closed forms within one percent. The same figure is written as a text profile and
 * parsed. A table of text inputs shows which lines the parser accepts and how it reports bad ones.
 * The command line is then driven through temporary files, with a fixture that records fourteen
 * zones and produces the input file first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "app/registry.h"
#include "core/windows/main_window.h"
#include "history/exchange_command.h"
#include "history/figure_exchange.h"
#include "history/figure_source.h"
#include "history/wft_reader.h"
#include "measure/records.h"
#include "reduce/reduction.h"
#include "support/fakes.h"
#include "support/records_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// A 200 mm aperture with a 1000 mm focal length (f/5); the radius of curvature is twice the focal
// length, 2000 mm.
constexpr double kD = 200, kFL = 1000, kR = 2 * kFL;

// A 200 mm f/5 mirror read at the 14 zones of the default geometry: the
// exact normals of a conic e measured against the paraboloid.
MeasuredFigure conicFigure(double e, double wavelength_nm) {
    ReductionInput in;
    // p runs 10, 20, ... 140, giving 14 zones; r = 100 p / 150, so p = 140 is 93.3 mm and p = 150
    // would be the 100 mm edge.
    for (int p = 10; p <= 140; p += 10) {
        const double r = 100.0 * p / 150.0;
        in.zone_mm.push_back(r);
        in.knife_mm.push_back(e * conicSag(r, kR, e));
    }
    in.aperture_mm = kD;
    in.fl_mm = kFL;
    // A target of 1 makes the reduction measure the conic against the paraboloid, so the figure's
    // error comes only from e.
    in.e_target = 1;
    in.wavelength_nm = wavelength_nm;
    MeasuredFigure m;
    m.name = u"M01"_s;
    m.taken = QDateTime(QDate(2026, 12, 13), QTime(19, 30));
    m.fu.input.in = in;
    m.fu.figure = reduceFigure(in);
    return m;
}

// The wavefront RMS of a conic e against the paraboloid, piston and focus
// removed: 2 (1 - e) a^4 / 8R^3 (u^2 - u + 1/6) over the pupil, u = (r/a)^2,
// whose RMS over the area is 1 / sqrt(180).
double conicRmsNm(double e) {
    // For e = 0.9: 2 × 0.1 × 1e8 / 6.4e10 = 3.125e-4 mm, divided by sqrt(180) gives about 23.3 nm.
    const double a = kD / 2;
    return 2 * (1 - e) * std::pow(a, 4) / (8 * std::pow(kR, 3)) / std::sqrt(180.0) * 1e6;
}

// The same wavefront at radius r: 2 (1 - e) a^4 / 8R^3 (u^2 - u + 1/6).
double conicWavefrontNm(double r, double e) {
    // u is 0 at the centre and 1 at the edge; the bracket is 1/6 at both ends and -1/12 at u =
    // 1/2.
    const double a = kD / 2, u = (r / a) * (r / a);
    return 2 * (1 - e) * std::pow(a, 4) / (8 * std::pow(kR, 3)) * (u * u - u + 1.0 / 6.0) * 1e6;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // An unreadable file gives empty bytes, so the reader that follows fails its own check instead
    // of the test crashing here.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace

TEST(WftExport, KnownConicError_ReadBackGivesItsRmsWithinOnePercent) {
    // Two wavelengths show that the map's header carries the wavelength given rather than a fixed
    // one.
    for (const double lambda : {550.0, 632.8}) {
        SCOPED_TRACE(lambda);
        const MeasuredFigure m = conicFigure(0.9, lambda);
        ASSERT_TRUE(m.figure().ok());
        const auto map = readWft(wftFileBytes(m));
        ASSERT_TRUE(map);
        EXPECT_GE(map->cols, 256);
        EXPECT_GE(map->rows, 256);
        EXPECT_DOUBLE_EQ(map->diam, kD);
        EXPECT_DOUBLE_EQ(map->roc, kR);
        EXPECT_DOUBLE_EQ(map->lambda, lambda);
        EXPECT_TRUE(map->doNotUseNull);
        // The pupil fills the map but for one pixel; no data outside it.
        EXPECT_NEAR(map->rx, map->cols / 2.0 - 1, 1e-9);
        EXPECT_EQ(map->rx, map->ry);
        int outside = 0;
        for (int row = 0; row < map->rows; ++row)
            for (int col = 0; col < map->cols; ++col)
                if (!map->inside(row, col)) {
                    ++outside;
                    EXPECT_EQ(map->at(row, col), 0.0) << row << ' ' << col;
                }
        EXPECT_GT(outside, 0);
        // Map values are in waves, so multiplying by the wavelength gives nm for both comparisons
        // below.
        const double rmsNm = wftRmsFocusRemoved(*map) * lambda;
        EXPECT_NEAR(rmsNm, conicRmsNm(0.9), 0.01 * conicRmsNm(0.9));
        EXPECT_NEAR(rmsNm, m.figure().rms_nm, 0.01 * m.figure().rms_nm);
        // Revolved: along the middle row the map is the analytic profile at
        // each pixel's radius.
        const double pv = 2 * 0.1 * std::pow(kD / 2, 4) / (16 * std::pow(kR, 3)) * 1e6;
        const int row = map->rows / 2;
        // Every seventh column of the middle row; pixels outside the pupil are skipped.
        for (int col = 0; col < map->cols; col += 7) {
            if (!map->inside(row, col)) continue;
            // The pixel's distance from the centre, scaled so that rx pixels equal the 100 mm
            // semi-diameter.
            const double r = std::hypot(col - map->xc, row - map->yc) / map->rx * kD / 2;
            EXPECT_NEAR(map->at(row, col) * lambda, conicWavefrontNm(r, 0.9), 0.01 * pv) << col;
        }
    }
}

TEST(WftExport, AskedForLess_StillAtLeast256) {
    // A requested size of 64 is raised to the 256 floor in both directions.
    const auto map = readWft(wftFileBytes(conicFigure(0.9, 550), 64));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->cols, 256);
    EXPECT_EQ(map->rows, 256);
}

TEST(RzExport, HeaderAndProfile_ReadBackAsTheSurfaceInNm) {
    MeasuredFigure m = conicFigure(0.9, 550);
    // The note's newline must come out as a space in the one-line header comment below.
    m.note = u"15 min W stroke,\n1/3 overhang"_s;
    const QStringList lines = rzFileLines(m);
    const QString header = lines.mid(0, 8).join(u'\n');
    EXPECT_TRUE(header.contains(u"# mirror: 200.0 mm f/5.00, R 2000.0 mm"_s))
        << header.toStdString();
    EXPECT_TRUE(header.contains(u"# date: 2026-12-13 19:30"_s));
    EXPECT_TRUE(header.contains(u"# wavelength: 550.0 nm"_s));
    EXPECT_TRUE(header.contains(u"# target conic K: -1.0000"_s));
    EXPECT_TRUE(header.contains(u"# note: 15 min W stroke, 1/3 overhang"_s));
    const RzParse p = parseRzText(lines.join(u'\n').toUtf8(), u"M01.rz"_s);
    ASSERT_TRUE(p.ok()) << p.error.toStdString();
    // 201 points from 0 to 100 mm, one every 0.5 mm.
    ASSERT_EQ(p.profile.r_mm.size(), 201u);
    EXPECT_DOUBLE_EQ(p.profile.r_mm.front(), 0);
    EXPECT_DOUBLE_EQ(p.profile.r_mm.back(), kD / 2);
    const Reduction& r = m.figure();
    for (std::size_t k = 0; k < p.profile.r_mm.size(); ++k)
        EXPECT_NEAR(p.profile.z_nm[k], r.error_mm[10 * k] * 1e6, 0.0006);
    // The surface is half the wavefront.
    EXPECT_NEAR(p.profile.z_nm.back() * 2, r.wavefront_nm.back(), 0.002);
}

TEST(RzImport, BadLines_SayWhichAndWhy_GoodFormsAreRead) {
    struct Case {
        const char* text;
        int line;  // 0: read
        const char* says;
        std::size_t points;
    } cases[] = {
        {"# interferometer\n0 0\n10 -5.5\n20 3\n", 0, "", 3},
        {"0,0\r\n10,1\r\n", 0, "", 2},
        {"0;0\n\n  10\t1  \n# end\n", 0, "", 2},
        {"0 0\n10 1 2\n", 2, "expected two numbers", 0},
        {"0 0\nten 1\n", 2, "expected two numbers", 0},
        {"0 0\n10 nan\n", 2, "finite", 0},
        {"0 0\n10 inf\n", 2, "finite", 0},
        {"-1 0\n10 1\n", 1, "negative", 0},
        {"0 0\n10 1\n10 2\n", 3, "must increase", 0},
        {"0 0\n10 1\n5 2\n", 3, "must increase", 0},
        {"# nothing\n5 1\n", 3, "fewer than two points", 0},
        {"", 1, "fewer than two points", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RzParse p = parseRzText(QByteArray(c.text), u"x.txt"_s);
        EXPECT_EQ(p.error_line, c.line);
        EXPECT_TRUE(p.error.contains(QString::fromUtf8(c.says))) << p.error.toStdString();
        EXPECT_EQ(p.profile.r_mm.size(), c.points);
    }
}

TEST(RzImport, Files_MissingDirectoryOrHugeAreRefused) {
    QTemporaryDir dir;
    EXPECT_TRUE(readRzFile(dir.filePath(u"none.txt"_s)).error.contains(u"does not exist"_s));
    EXPECT_TRUE(readRzFile(dir.path()).error.contains(u"not a regular file"_s));
    QFile big(dir.filePath(u"big.txt"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over 4 MiB, so the size limit is crossed by the smallest amount.
    big.write(QByteArray((4 << 20) + 1, '#'));
    big.close();
    EXPECT_TRUE(readRzFile(big.fileName()).error.contains(u"4 MiB"_s));
}

namespace {

struct CommandRun {
    int code = -1;
    QString out, err;
};

QString drain(std::FILE* f) {
    // Writes left the position at the end; rewinding lets the whole output be read back. The file
    // is closed here, so each one can be drained only once.
    std::rewind(f);
    QByteArray b;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        b.append(buf, static_cast<qsizetype>(n));
    std::fclose(f);
    return QString::fromLocal8Bit(b);
}

CommandRun run(const QStringList& args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CommandRun r;
    // The program name is put first as argv[0]. A nullopt result, meaning the command did not take
    // these arguments, becomes -100, which the last test checks.
    const auto code = runExchangeCommand(QStringList{u"lyrnex"_s} + args, out, err);
    r.code = code ? *code : -100;
    r.out = drain(out);
    r.err = drain(err);
    return r;
}

// The sixtests inputs of 14 records of a conic e = 0.9 on a 200 mm f/5
// paraboloid, as the program writes them.
struct ExportCommandTest : ::testing::Test {
    QTemporaryDir dir;
    FakePorts p;
    FakeProgramStarter starter;
    Tester t{p.ports()};

    ExportCommandTest() {
        t.ports.starter = &starter;
        registerAllEvents(t);
        t.st.program_folder = dir.path();
        t.ui[MainWindow::Text1].text = dir.filePath(u"M"_s);
        t.st.M_R2 = 200;
        t.st.FL = 1000;
        t.st.M_R_P = 150;
        t.st.max_zone = 140;
        // r1 is the radius of zone 1 at pixel 140, so every knife reading is relative to that
        // zone.
        const double e = 0.9, r1 = 100.0 * 140 / 150;
        for (int zone = 1; zone <= 14; ++zone) {
            // Zone 1 is pixel 140 and zone 14 is pixel 10, stepping inward by 10.
            const int pix = 140 - 10 * (zone - 1);
            const double r = 100.0 * pix / 150;
            t.st.pos_zone = static_cast<std::int16_t>(zone);
            t.st.pos_zone_p = static_cast<std::int16_t>(pix);
            // Zone 1 gives 0. Zone 14 (r = 6.67 mm) gives 0.9 × (44.4 − 8711.1) / 4000 ≈ −1.95 mm.
            t.st.POS_Y_MM = e * (r * r - r1 * r1) / (4 * t.st.FL);
            KIROKU_Click(t);
        }
        // The tests pass win() as the --reduce input, so this click must run before any of them.
        t.events.fire(MainWindow::sixtests_go, Event::Click);
    }
    QString win() { return dir.filePath(u"sixtests_win.txt"_s); }
    QString out(const char* name) { return dir.filePath(QString::fromUtf8(name)); }
};

}  // namespace

TEST_F(ExportCommandTest, EachKind_WritesItsFileAndSaysWhere) {
    // This uses the separate form "--reduce FILE"; the next run uses the "--reduce=FILE" form.
    const CommandRun w = run({u"--reduce"_s, win(), u"--export"_s, u"wft"_s, out("m.wft")});
    ASSERT_EQ(w.code, 0) << w.err.toStdString();
    EXPECT_TRUE(w.out.contains(out("m.wft"))) << w.out.toStdString();
    const auto map = readWft(readAll(out("m.wft")));
    ASSERT_TRUE(map);
    // A wider 3% tolerance here, since this map comes from the recorded readings rather than from
    // the exact figure.
    EXPECT_NEAR(wftRmsFocusRemoved(*map) * 550, conicRmsNm(0.9), 0.03 * conicRmsNm(0.9));

    const CommandRun z = run(
        {u"--reduce="_s + win(), u"--export=rz"_s, out("m.txt"), u"--wavelength"_s, u"632.8"_s});
    ASSERT_EQ(z.code, 0) << z.err.toStdString();
    const QByteArray rz = readAll(out("m.txt"));
    EXPECT_TRUE(rz.contains("# wavelength: 632.8 nm")) << rz.left(300).toStdString();
    EXPECT_TRUE(parseRzText(rz, u"m.txt"_s).ok());

    const CommandRun c = run({u"--reduce"_s, win(), u"--export"_s, u"csv"_s, out("m.csv")});
    ASSERT_EQ(c.code, 0) << c.err.toStdString();
    const QList<QByteArray> rows = readAll(out("m.csv")).trimmed().split('\n');
    // A header and one row for each of the 14 records, each row with the header's 9 fields.
    ASSERT_EQ(rows.size(), 15);
    EXPECT_EQ(rows[0], "record,zone,zone_mm,knife_x_mm,knife_y_mm,set,time_s,se_mm,rejected");
    EXPECT_EQ(rows[1].split(',').size(), 9);
}

TEST_F(ExportCommandTest, BadCommandLinesAndFiles_SayWhyAndWriteNothing) {
    QFile kept(out("kept.wft"));
    // This file exists beforehand; the run that targets it must fail and leave its content
    // unchanged.
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("mine");
    kept.close();
    struct Case {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{u"--reduce"_s, win(), u"--export"_s, u"pdf"_s, out("a")}, 2, "wft, rz or csv"},
        {{u"--reduce"_s, win(), u"--export"_s, u"wft"_s}, 2, "needs a kind"},
        {{u"--export"_s, u"wft"_s, out("a")}, 2, "needs --reduce FILE"},
        {{u"--reduce"_s, win(), u"--export"_s, u"wft"_s, out("a"), u"--bogus"_s}, 2, "unknown"},
        {{u"--reduce"_s, win(), u"--export"_s, u"wft"_s, out("a"), u"--wavelength"_s, u"-1"_s},
         2,
         "positive"},
        {{u"--reduce"_s, win(), u"--export"_s, u"wft"_s, out("kept.wft")}, 1, "not replaced"},
        {{u"--reduce"_s, out("none"), u"--export"_s, u"wft"_s, out("a")}, 1, "does not exist"},
        {{u"--reduce"_s, dir.path(), u"--export"_s, u"wft"_s, out("a")}, 1, "not a regular file"},
        {{u"--reduce"_s, win(), u"--export"_s, u"rz"_s, dir.filePath(u"no/dir/a"_s)},
         1,
         "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CommandRun r = run(c.args);
        // Bad arguments give code 2 and file problems give code 1. In every case out("a") must not
        // be created.
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out("a")));
    }
    EXPECT_EQ(readAll(out("kept.wft")), "mine");
    // Without --export the command is not this one's.
    EXPECT_EQ(run({u"--reduce"_s, win()}).code, -100);
}
