// lyrnex --reduce on the sweep's files: the figure of one, the astigmatism of several.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "app/registry.h"
#include "core/cp932.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "export/scan_file.h"
#include "reduce/reduce_command.h"
#include "support/fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Reads back what the command wrote. It rewinds first, since the stream is left at its end, reads
// 4096-byte blocks until fread returns 0, then closes the file, so each temporary file from reduce
// is closed here and only here.
QString drain(std::FILE* f) {
    std::rewind(f);
    QByteArray b;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        b.append(buf, static_cast<qsizetype>(n));
    std::fclose(f);
    return QString::fromLocal8Bit(b);
}

// Exit code and both streams of one run; reduce always overwrites the -1.
struct Reduced {
    int code = -1;
    QString out, err;
};

// Runs the command as the program would see argv, with "lyrnex" in front. An empty result becomes
// -100, so neither the 0 nor the 1 expected below can pass by accident.
Reduced reduce(const QStringList& args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const auto code = runReduceCommand(QStringList{u"lyrnex"_s} + args, out, err);
    return {code ? *code : -100, drain(out), drain(err)};
}

// A 200 mm f/5 paraboloid swept at `rotation`, with 55 nm of astigmatism whose
// high axis lies at 30 degrees: the diameter's nulls all move by
// -K P cos 2(30 + rotation), K = 200.
ScanTable sweep(double rotation, int minute) {
    ScanTable t;
    t.aperture_mm = 200;
    t.fl_mm = 1000;
    t.e_target = 1;
    t.rotation_deg = rotation;
    t.step_um = 10;
    t.nsamp = 10;
    t.taken = QDateTime(QDate(2026, 12, 13), QTime(10, minute, 0));
    // Rotation 0 gives cos 60 deg = 0.5 and a shift of -0.0055 mm. Rotation 90 gives cos 240 deg =
    // -0.5 and +0.0055 mm, so the two axes differ by 0.011 mm.
    const double shift = -200 * 55e-6 * std::cos(2 * (30 + rotation) * M_PI / 180);
    // p = 8 ... 145 gives the 138 radii the reduction reports. The radius p*100/150 mm maps pixel
    // p of 150 onto the 100 mm half aperture, and r*r/4000 is r^2/(4 fl) for fl 1000.
    for (int p = 8; p <= 145; ++p) {
        const double r = p * 100.0 / 150;
        t.rows.push_back({std::round(r * 1e4) / 1e4,
                          std::round((r * r / 4000 - 2.18 + shift) * 1e6) / 1e6, 0.0005, -1000});
    }
    t.missing_mm = {5.3333};
    return t;
}

}  // namespace

TEST(ScanReduce, FigureOfOneSweepAndAstigmatismOfFour) {
    QTemporaryDir dir;
    QStringList args;
    int minute = 0;
    // Four sweeps, taken at 4, 8, 12 and 16 minutes, each file added as its own --reduce pair.
    for (double rotation : {0.0, 90.0, 45.0, 135.0}) {
        const QString path = dir.filePath(u"M%1_SCAN.TXT"_s.arg(rotation));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encodeLines(scanFileLines(sweep(rotation, minute += 4))));
        args << u"--reduce"_s << path;
    }
    // The first pair only: one sweep at rotation 0, so no astigmatism line is printed.
    const Reduced one = reduce(args.mid(0, 2));
    ASSERT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_TRUE(one.out.contains(u"138 radii"_s)) << one.out.toStdString();
    EXPECT_TRUE(one.out.contains(u"radii left out (their sides never crossed): 5.33"_s));
    EXPECT_TRUE(one.out.contains(u"  radius/mm  reading/mm  SE/mm  deviation/mm"_s));
    EXPECT_FALSE(one.out.contains(u"astigmatism"_s));

    const Reduced two = reduce(args.mid(0, 4));
    ASSERT_EQ(two.code, 0) << two.err.toStdString();
    // 0 and 90 degrees see 55 cos 60 = 27.5 nm along their axes.
    EXPECT_TRUE(two.out.contains(u"astigmatism (wavefront P-V): 27.5 nm"_s))
        << two.out.toStdString();
    EXPECT_TRUE(two.out.contains(u"two rotations 90 degrees apart"_s));

    const Reduced four = reduce(args);
    ASSERT_EQ(four.code, 0) << four.err.toStdString();
    EXPECT_TRUE(four.out.contains(u"astigmatism (wavefront P-V): 55.0 nm  (0.100 waves)"_s))
        << four.out.toStdString();
    EXPECT_TRUE(four.out.contains(u"high axis: 30.0 degrees"_s)) << four.out.toStdString();
}

TEST(ScanReduce, DamagedSweepFileNamedWithItsLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"M01_SCAN.TXT"_s);
    QStringList lines = scanFileLines(sweep(0, 1));
    // Index 10 is the file's 11th line, which the message must name; its reading column is
    // replaced with x.
    lines[10] = u"   7.3333  x  0.0005  -1000.000"_s;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp932::encodeLines(lines));
    f.close();
    const Reduced r = reduce({u"--reduce"_s, path});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(u"11 行目"_s)) << r.err.toStdString();
}

TEST(ScanReduce, FigureWindowReducesTheNewestSweepWhenChosen) {
    FakePorts p;
    Tester t(p.ports());
    registerAllEvents(t);
    t.st.M_R2 = 200;
    t.st.FL = 1000;
    t.st.PARAB = 10000000;
    t.st.scans = {sweep(0, 1), sweep(90, 5)};
    ASSERT_TRUE(t.events.fire(MainWindow::MENSEIDO, Event::Click));
    Form& f = t.ui[MENSEIDO::window];
    ASSERT_TRUE(f.shown);
    EXPECT_FALSE(f[MENSEIDO::Label1].text.contains(u"スキャン"_s)) << "the zones by default";
    // Item 1 of Source chooses the sweeps over the zones. Of the two sweeps, the one at 90 degrees
    // is newer (minute 5 against 1), and it is the one reported.
    f[MENSEIDO::Source].listIndex = 1;
    ASSERT_TRUE(t.events.fire(MENSEIDO::Source, Event::Click));
    const QString text = f[MENSEIDO::Label1].text;
    EXPECT_TRUE(text.contains(u"ゾーン数 : 138"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"スキャン: 半径 138 本 (回転 90.0 度)"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"非点収差 (波面 P-V) : 27.5 nm"_s)) << text.toStdString();
}
