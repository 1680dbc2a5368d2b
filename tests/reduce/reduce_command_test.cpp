/*
 * Tests the `--reduce` command line on Foucault readings files. The fixture records fourteen
 * readings of a known conic mirror through the fake program's events, and the tests read the DOS
 * and Windows files it writes. `runReduceCommand` runs in-process, with stdout and stderr captured
 * in temporary files. Helpers make damaged or edited copies of those files. Exit code 0 means a
 * figure on stdout, 1 a file error on stderr, and 2 bad arguments with usage; command lines
 * without `--reduce` get no result. One test also runs the built binary without a display.
 */
#include "reduce/reduce_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "app/registry.h"
#include "core/windows/main_window.h"
#include "measure/records.h"
#include "support/fakes.h"
#include "support/records_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// `code` keeps -1 until `reduce` fills it in. `reduce` stores -100 when the command returned no
// result, a value apart from the exit codes 0, 1 and 2.
struct CommandRun {
    int code = -1;
    QString out, err;
};

// Reads back everything the command wrote to a temporary stream, in 4096-byte chunks, and decodes
// it in the local 8-bit encoding.
QString drain(std::FILE* f) {
    // The command leaves the position at the end of what it wrote, so without the rewind `fread`
    // would find nothing.
    std::rewind(f);
    QByteArray b;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        b.append(buf, static_cast<qsizetype>(n));
    // Closing a `tmpfile` deletes it, so each stream is drained once and never touched again.
    std::fclose(f);
    return QString::fromLocal8Bit(b);
}

// Prefixes the program name the way argv would carry it. It also gives the command its own pair of
// streams, so stdout and stderr can be checked apart.
CommandRun reduce(const QStringList& extra) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CommandRun r;
    const auto code = runReduceCommand(QStringList{u"lyrnex"_s} + extra, out, err);
    r.code = code ? *code : -100;
    r.out = drain(out);
    r.err = drain(err);
    return r;
}

// A 200 mm f/5 mirror whose zones the program recorded from the edge inwards,
// 14 zones of the default geometry; readings of a conic e = 0.9 referred to
// zone 1, as the automatic measurement takes them.
struct ReduceCommandTest : ::testing::Test {
    QTemporaryDir dir;
    FakePorts p;
    FakeProgramStarter starter;
    Tester t{p.ports()};

    // Every test starts from these two files, both written from the same fourteen readings.
    ReduceCommandTest() {
        t.ports.starter = &starter;
        registerAllEvents(t);
        t.st.program_folder = dir.path();
        t.ui[MainWindow::Text1].text = dir.filePath(u"M"_s);
        t.st.M_R2 = 200;
        t.st.FL = 1000;
        t.st.M_R_P = 150;
        // Zone radii are in pixels of the 150-pixel radius `M_R_P` of a 200 mm mirror, so 140
        // pixels is 93.333 mm and 10 pixels is 6.667 mm.
        t.st.max_zone = 140;
        // `r1` is the radius of zone 1, the outermost, to which every reading is referred.
        const double e = 0.9, r1 = 100.0 * 140 / 150;
        for (int zone = 1; zone <= 14; ++zone) {
            const int pix = 140 - 10 * (zone - 1);
            const double r = 100.0 * pix / 150;
            t.st.pos_zone = static_cast<std::int16_t>(zone);
            t.st.pos_zone_p = static_cast<std::int16_t>(pix);
            // `R` = 2 `FL` = 2000, so `e r^2 / 2R` becomes `e r^2 / (4 FL)`. Zone 1 gives 0. Zone
            // 14 gives `0.9 (44.44 - 8711.11) / 4000`, about -1.950 mm.
            t.st.POS_Y_MM = e * (r * r - r1 * r1) / (4 * t.st.FL);
            KIROKU_Click(t);
        }
        // Fired once, after all readings are recorded; the files named by `dos()` and `win()` are
        // read after this.
        t.events.fire(MainWindow::sixtests_go, Event::Click);
    }
    // A counter shared by `cut` and `altered`. Copies made in one case array get distinct names
    // and cannot overwrite each other.
    int altered_ = 0;
    QString dos() { return dir.filePath(u"sixtests.txt"_s); }
    QString win() { return dir.filePath(u"sixtests_win.txt"_s); }

    // The program's own file less its last `bytes` bytes.
    QString cut(const QString& from, int bytes) {
        QFile f(from);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        const QString path = dir.filePath(u"cut%1.txt"_s.arg(++altered_));
        QFile o(path);
        EXPECT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(b.left(b.size() - bytes));
        return path;
    }
    QString fifo() {
        const QString path = dir.filePath(u"fifo"_s);
        // The path is fixed, so a second call in one fixture would fail `mkfifo`. With no writer,
        // opening this pipe for reading would block, so the test only ends if the command refuses
        // it by type.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QString big() {
        const QString path = dir.filePath(u"big.txt"_s);
        QFile o(path);
        EXPECT_TRUE(o.open(QIODevice::WriteOnly));
        // One byte over 1 MiB, the smallest file the size limit has to refuse.
        o.write(QByteArray((1 << 20) + 1, ' '));
        return path;
    }
    // For inputs that must reduce: a nonzero code fails the test and shows stderr; stdout is
    // returned for the caller's checks.
    QString reduced(const QString& file, const QStringList& extra = {}) {
        const CommandRun r = reduce(QStringList{u"--reduce"_s, file} + extra);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return r.out;
    }

    // The program's own file with one line replaced (0 = left out).
    QString altered(const QString& from, int line, const char* text) {
        QFile f(from);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Splitting on `'\n'` leaves `'\r'` at the end of each CRLF line. A replacement therefore
        // gets `'\r'` appended, and `join` rebuilds CRLF endings. `line` counts from 1.
        QList<QByteArray> lines = f.readAll().split('\n');
        if (text)
            lines[line - 1] = QByteArray(text) + '\r';
        else
            lines.removeAt(line - 1);
        const QString path = dir.filePath(u"altered%1.txt"_s.arg(++altered_));
        QFile o(path);
        EXPECT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(lines.join('\n'));
        return path;
    }
};

}  // namespace

TEST(ReduceCommand, OtherCommandLines_AreNotItsBusiness) {
    std::FILE* out = std::tmpfile();
    // The same stream serves as stdout and stderr, since neither is read. An empty result means
    // the command took no part in the run.
    EXPECT_FALSE(runReduceCommand(QStringList{u"lyrnex"_s}, out, out));
    EXPECT_FALSE(
        runReduceCommand(QStringList{u"lyrnex"_s, u"--program-folder"_s, u"/x"_s}, out, out));
    std::fclose(out);
}

LYRNEX_TEST_KIND(integration);

TEST_F(ReduceCommandTest, BothVersionsOfTheProgramsOwnFile_GiveTheConicsFigures) {
    for (const QString& file : {dos(), win()}) {
        SCOPED_TRACE(file.toStdString());
        const CommandRun r = reduce({u"--reduce"_s, file});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty());
        // 0.1 x (D/2)^4 / 16R^3 = 78.1 nm; the file's four decimals cost a few tenths.
        EXPECT_TRUE(r.out.contains(u"14 zones"_s));
        // Takes the text between the label and the first `nm` after it, which is the P-V figure.
        const QString pv = r.out.section(u"wavefront P-V"_s, 1).section(u"nm"_s, 0, 0);
        EXPECT_NEAR(pv.trimmed().toDouble(), 78.1, 0.8) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(u"best-fit conic K -0.900"_s)) << r.out.toStdString();
        // Zone 1 is the outermost, first in the table.
        EXPECT_TRUE(r.out.contains(u"\n   1   93.333"_s)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(u"Millies-Lacroix"_s));
    }
    // A changed wavelength changes the figures in waves only.
    const CommandRun r = reduce({u"--reduce"_s, win(), u"--wavelength"_s, u"633"_s});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(u"633.0 nm"_s));
}

TEST_F(ReduceCommandTest, BadFile_NamesTheLineAndWhatWasExpected_AndReportsNoFigure) {
    struct Case {
        const char* what;
        QString path;
        // Matched as a substring of stderr. For file errors it includes the `:LINE:` part, so the
        // reported line number is checked too.
        const char* expected;  // in the message after "FILE:LINE: "
    } cases[] = {
        {"no such file", dir.filePath(u"none.txt"_s), "cannot read"},
        {"missing line", altered(dos(), 3, nullptr), ":3: expected \"Foucault\""},
        {"not a number", altered(dos(), 8, "20.0000    2000.1x00"), ":8: expected two numbers"},
        {"fixed source", altered(dos(), 4, "1 fixed source"), ":4: only moving-source readings"},
        {"no focal length", altered(dos(), 5, "y, mm X, mm   FL=abc"),
         ":5: expected the focal length"},
        {"Windows end line cut", altered(win(), 22, nullptr), ":22: missing line"},
        {"f - z <= 0", altered(dos(), 19, "93.3333    -1000.0000"), "axis"},
        {"cut inside the last line", cut(dos(), 17),
         ":19: the last line ends without its line end"},
        {"cut at a line end", altered(dos(), 19, nullptr), ":19: missing line; the header's MAX="},
        {"negative conic radius", altered(win(), 21, " -1.0    -2000   Conic targets:  b, R (mm) "),
         ":21: the radius of the conic target is negative"},
        {"focal length 1e300", altered(dos(), 5, "y, mm X, mm   FL=1e300   MAX=2.1778"),
         "the focal ratio 1 to 50"},
        {"aperture 3000 mm", altered(dos(), 2, "3000 Primary diameter, mm."),
         "the aperture must be 10 to 2000 mm"},
        {"a device", u"/dev/zero"_s, "is not a regular file"},
        {"a pipe without a writer", fifo(), "is not a regular file"},
        {"larger than 1 MiB", big(), "larger than 1 MiB"},
        {"zone beyond the edge", altered(dos(), 19, "101.0000    2002.0000"), "outside the mirror"},
    };
    // Every bad file must give exit 1, nothing on stdout, and a stderr message starting with the
    // program name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandRun r = reduce({u"--reduce"_s, c.path});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.startsWith(u"lyrnex: "_s));
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expected))) << r.err.toStdString();
    }
}

// What the program writes itself, and what a hand may add, is read.
TEST_F(ReduceCommandTest, FilesThatAreNotCutShort_AreReduced) {
    struct Case {
        const char* what;
        QString path;
        const char* expected;
    } cases[] = {
        {"lines ending in LF",
         [&] {
             QFile f(dos());
             EXPECT_TRUE(f.open(QIODevice::ReadOnly));
             const QString path = dir.filePath(u"lf.txt"_s);
             QFile o(path);
             EXPECT_TRUE(o.open(QIODevice::WriteOnly));
             // The same content with bare LF endings, to show that CRLF is not required.
             o.write(f.readAll().replace("\r\n", "\n"));
             return path;
         }(),
         "14 zones"},
        {"source \"0.0\"", altered(dos(), 4, "0.0 moving source"), "14 zones"},
        {"a comment after a zone", altered(dos(), 19, "93.3333    2002.1778   zone 1 again"),
         "14 zones"},
        {"zone 2 recorded again, out of order", altered(dos(), 6, "86.6667    2001.8778"),
         "14 readings averaged into 13 zones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = reduced(c.path);
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.expected))) << out.toStdString();
    }
    // Zone 5 taken twice, once among the others: the two readings are one zone.
    const QString out = reduced(altered(dos(), 7, "66.6667    2001.1111"));
    EXPECT_TRUE(
        out.contains(u"14 readings averaged into 13 zones: readings of zones closer "
                     "than 0.4464 mm"_s))
        << out.toStdString();
}

// The target goes into the Windows input and comes back; the DOS input names
// none and says that a paraboloid is assumed.
TEST_F(ReduceCommandTest, TargetConic_WrittenAndReadBack_DosAssumesTheParaboloid) {
    // With this target the Windows file's reduction reports K -0.95 rather than the paraboloid.
    t.st.PARAB = 9500000;
    // Fired again so both files are rewritten with the new target.
    t.events.fire(MainWindow::sixtests_go, Event::Click);
    // Readings of e = 0.9 against the target 0.95: 0.05 x (D/2)^4 / 16R^3 = 39.1 nm.
    const QString w = reduced(win());
    EXPECT_TRUE(w.contains(u"target conic K -0.95,"_s)) << w.toStdString();
    EXPECT_NEAR(w.section(u"wavefront P-V"_s, 1).section(u"nm"_s, 0, 0).trimmed().toDouble(), 39.1,
                0.5);
    EXPECT_FALSE(w.contains(u"paraboloid (K -1) is assumed"_s));
    const QString d = reduced(dos());
    EXPECT_TRUE(
        d.contains(u"target conic: the DOS input names none; a paraboloid (K -1) is "
                   "assumed unless --conic is given"_s))
        << d.toStdString();
    EXPECT_TRUE(d.contains(u"target conic K -1,"_s));
    // An explicit `--conic` replaces the paraboloid the DOS input would otherwise assume, and the
    // "assumed" note goes away.
    const QString given = reduced(dos(), {u"--conic"_s, u"-0.95"_s});
    EXPECT_FALSE(given.contains(u"is assumed"_s));
    EXPECT_TRUE(given.contains(u"target conic K -0.95,"_s));
}

TEST_F(ReduceCommandTest, SingleZone_SaysTwoAreNeeded) {
    QFile f(dos());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    const QByteArray head = lines.mid(0, 5).join('\n') + '\n' + lines[18] + '\n';
    const QString path = dir.filePath(u"one.txt"_s);
    QFile o(path);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(head);
    o.close();
    const CommandRun r = reduce({u"--reduce"_s, path});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(u":6: only one zone"_s)) << r.err.toStdString();
}

TEST_F(ReduceCommandTest, BadArguments_ShowUsage) {
    // Three argument faults: no file, a negative wavelength, and an unknown option. Each gives
    // exit 2 and usage.
    for (const QStringList& args :
         {QStringList{u"--reduce"_s}, QStringList{u"--reduce"_s, dos(), u"--wavelength"_s, u"-5"_s},
          QStringList{u"--reduce"_s, dos(), u"--bogus"_s}}) {
        const CommandRun r = reduce(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(u"usage: lyrnex --reduce FILE"_s));
    }
}

// The real program on a machine without a display: no window, no program
// folder, no lock.
TEST_F(ReduceCommandTest, Program_RunsWithoutDisplayAndTouchesNoProgramFolder) {
    // Points at the built executable. The test stops if it is missing rather than failing later.
    const QString program = QStringLiteral(LYRNEX_BINARY_DIR "/lyrnex");
    ASSERT_TRUE(QFileInfo::exists(program)) << "build the lyrnex target first";
    // A snapshot of the temporary folder, compared after the run to show the program created
    // nothing in it.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The display variables and platform override are removed, so a start that needed a window
    // would fail. Exit 0 shows the reduction path needs none.
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    p.setProcessEnvironment(env);
    // The working directory is the watched folder, so a file written relative to it would show in
    // the comparison.
    p.setWorkingDirectory(dir.path());
    p.start(program, {u"--reduce"_s, dos()});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardOutput()).contains(u"wavefront RMS"_s));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    // The `QProcess` is reused once the first run has finished; a missing file must give exit 1
    // from the real binary as well.
    p.start(program, {u"--reduce"_s, dir.filePath(u"none.txt"_s)});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
}

// What a mirror maker acts on, in the text: the surface error with its sign,
// the two Strehl ratios labelled, the best-fit radius and knife, the bands to
// work; the obstruction goes into the Windows input and comes back.
TEST_F(ReduceCommandTest, Text_SaysWhatToPolish_ObstructionCarriedByTheWindowsInput) {
    const QString out = reduced(win());
    for (const char* s :
         {"(at the focus of least RMS, area-weighted)", "surface P-V", "high glass +",
          "low glass -", "(pupil integral of exp(i phi), at its best focus)",
          "(Marechal estimate exp(-(2 pi RMS / lambda)^2))", "best-fit radius of curvature",
          "knife (Y) where the mirror looks flattest:", "high zones: ",
          "measured span  6.7 to 93.3 mm", "lambda/"}) {
        EXPECT_TRUE(out.contains(QString::fromUtf8(s))) << s << "\n" << out.toStdString();
    }
    // The outermost zone, 93.3 mm, lies beyond 90 mm, which is 90 % of the 100 mm radius, so no
    // warning is expected.
    EXPECT_FALSE(out.contains(u"warning: the outermost zone"_s));
    EXPECT_FALSE(out.contains(u"central obstruction"_s));

    t.st.obstruction_mm = 50;
    t.events.fire(MainWindow::sixtests_go, Event::Click);
    QFile f(win());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The second line of the Windows file now carries the obstruction after the diameter.
    EXPECT_EQ(f.readAll().split('\n')[1], QByteArray("200  50.0 Primary diameter, mm.\r"));
    const QString w = reduced(win());
    EXPECT_TRUE(w.contains(u"central obstruction 50 mm: left out of P-V, RMS and Strehl ratio"_s))
        << w.toStdString();
    const QString d = reduced(dos(), {u"--obstruction"_s, u"50"_s});
    // Compared as text: the DOS file with `--obstruction 50` must print the same RMS as the
    // Windows file that carries it. The next check shows the obstruction actually changes that
    // figure.
    EXPECT_EQ(w.section(u"wavefront RMS"_s, 1).section(u"nm"_s, 0, 0),
              d.section(u"wavefront RMS"_s, 1).section(u"nm"_s, 0, 0));
    EXPECT_NE(w.section(u"wavefront RMS"_s, 1).section(u"nm"_s, 0, 0),
              out.section(u"wavefront RMS"_s, 1).section(u"nm"_s, 0, 0));
    // A negative obstruction is an argument error (exit 2). 190 mm passes the argument check but
    // fails against the 200 mm mirror (exit 1).
    EXPECT_EQ(reduce({u"--reduce"_s, dos(), u"--obstruction"_s, u"-3"_s}).code, 2);
    const CommandRun big = reduce({u"--reduce"_s, dos(), u"--obstruction"_s, u"190"_s});
    EXPECT_EQ(big.code, 1);
    EXPECT_TRUE(big.err.contains(u"central obstruction"_s)) << big.err.toStdString();

    // An aperture typed as 400 instead of 200: the zones end inside 90 % of the radius.
    const CommandRun wide = reduce({u"--reduce"_s, altered(dos(), 2, "400 Primary diameter, mm.")});
    EXPECT_TRUE(wide.out.contains(u"warning: the outermost zone lies inside 90 % of the radius"_s))
        << wide.out.toStdString() << wide.err.toStdString();
}

// Each zone in the file three times (three passes, 3 µm of noise): the sets
// of the zones give the intervals; a zone once, there are none, and it says so.
TEST_F(ReduceCommandTest, RepeatedZones_GiveIntervals_OnceSaysThereAreNone) {
    const CommandRun once = reduce({u"--reduce"_s, dos()});
    ASSERT_EQ(once.code, 0) << once.err.toStdString();
    EXPECT_FALSE(once.out.contains(u"95 % interval"_s));
    EXPECT_TRUE(once.out.contains(u"uncertainty    none: each zone was read once"_s))
        << once.out.toStdString();

    const double e = 0.9, r1 = 100.0 * 140 / 150;
    // Noise in millimetres, taken in a cycle of seven across the 28 extra readings.
    const double noise[] = {0.003, -0.002, 0.001, -0.004, 0.002, 0.0, -0.001};
    int k = 0;
    for (int pass = 2; pass <= 3; ++pass) {
        for (int zone = 1; zone <= 14; ++zone) {
            const int pix = 140 - 10 * (zone - 1);
            const double r = 100.0 * pix / 150;
            t.st.pos_zone = static_cast<std::int16_t>(zone);
            t.st.pos_zone_p = static_cast<std::int16_t>(pix);
            t.st.POS_Y_MM = e * (r * r - r1 * r1) / (4 * t.st.FL) + noise[k++ % 7];
            KIROKU_Click(t);
        }
    }
    // The old file is removed first, so what is reduced next comes from this click alone.
    QFile::remove(dos());
    t.events.fire(MainWindow::sixtests_go, Event::Click);
    const CommandRun sets = reduce({u"--reduce"_s, dos()});
    ASSERT_EQ(sets.code, 0) << sets.err.toStdString();
    // 42 = 3 passes × 14 zones; repeats of a zone at the same radius become one zone.
    EXPECT_TRUE(sets.out.contains(u"42 readings averaged into 14 zones"_s))
        << sets.out.toStdString();
    EXPECT_TRUE(
        sets.out.contains(u"uncertainty    from the zones' repeated readings (up to 3 a zone)"_s))
        << sets.out.toStdString();
    for (const char* figure :
         {"wavefront P-V", "wavefront RMS", "Strehl ratio", "best-fit conic K"})
        EXPECT_TRUE(sets.out.contains(u"95 % interval  "_s + QString::fromUtf8(figure) + u' '))
            << figure;
    // The noise is a few micrometres on a 78 nm P-V figure, so every interval sample is expected
    // within a quarter wave.
    EXPECT_TRUE(sets.out.contains(u"P-V <= lambda/4: 100 %"_s)) << sets.out.toStdString();
}
