/*
 * Drives the LIST export, the DOS and Windows sixtests input files and the two sixtests menu
 * commands through the main window's click events, then checks the files they write and the
 * messages and launches that follow. Each ListTest first stores measurements with record(), which
 * fills the measurement state and presses the record button, and then fires a menu with fire().
 * Written files are compared byte for byte with golden copies, and also line by line after CP932
 * decoding. A fake program starter records what would have been launched. Answers queued before a
 * click reply to the questions the click asks, one answer per question.
 */
#include "export/list_report.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>

#include "app/registry.h"
#include "core/cp932.h"
#include "core/windows/main_window.h"
#include "export/sixtests_commands.h"
#include "export_rig.h"
#include "measure/records.h"
#include "support/fakes.h"
#include "support/records_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Returns empty bytes when the file cannot be opened, so a missing file reads the same as an empty
// one; expectGolden uses this to stop on a missing output.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares a written file with its golden copy under tests/data/export; with
// LYRNEX_UPDATE_GOLDEN=1 in the environment the golden copy is rewritten.
void expectGolden(const QString& written, const char* golden) {
    // Golden copies live under the data folder given by LYRNEX_TEST_DATA, in its export subfolder.
    const QString path = QStringLiteral(LYRNEX_TEST_DATA "/export/") + QString::fromUtf8(golden);
    const QByteArray actual = readAll(written);
    // An empty or missing output stops the check here, so an update run can never write an empty
    // golden copy.
    ASSERT_FALSE(actual.isEmpty()) << written.toStdString();
    // Only the exact value "1" switches to update mode. The early return skips the comparison, so
    // in that mode the test passes whatever was written.
    if (const char* u = std::getenv("LYRNEX_UPDATE_GOLDEN"); u && QByteArray(u) == "1") {
        // Creates the folder first so that a golden copy in a new subfolder can be written.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    // A byte-for-byte comparison, so the CP932 encoding and the CRLF line endings both count.
    EXPECT_EQ(actual, readAll(path)) << golden;
}

QStringList linesOf(const QString& path) {
    // Every file must end in CRLF. Chopping the final CRLF before splitting keeps split from
    // adding an empty last element, so size() counts real lines.
    QString text = cp932::decode(readAll(path));
    EXPECT_TRUE(text.endsWith(u"\r\n"_s));
    text.chop(2);
    return text.split(u"\r\n"_s);
}

struct ListTest : ExportRig {
    FakeProgramStarter starter;

    // The fake starter takes the place of the real one, so sixtests_go launches nothing and each
    // launch is kept in starter.calls.
    ListTest() { t.ports.starter = &starter; }
    // The rig's default prefix and record number give data/M03.TXT;
    // ListFileName_PadsNumberToTwoDigits shows how the name is built.
    QString list() { return dir.filePath(u"data/M03.TXT"_s); }
    QString dos() { return t.st.program_folder + u"/sixtests.txt"_s; }
    QString win() { return t.st.program_folder + u"/sixtests_win.txt"_s; }
    // Left and right luminance follow from the centre one: for 80 they are 78.96 and 80.26, which
    // print as 79.0 and 80.3. The difference is fixed at 1.3. The ASSERT stops the test if the
    // record is refused.
    void record(int zone, int pix, double x, double y, double lum) {
        t.st.pos_zone = static_cast<std::int16_t>(zone);
        t.st.pos_zone_p = static_cast<std::int16_t>(pix);
        t.st.POS_X_MM = x;
        t.st.POS_Y_MM = y;
        t.st.lum_c = lum;
        t.st.lum_l = lum - 1.04;
        t.st.lum_r = lum + 0.26;
        t.st.lum_d = 1.3;
        ASSERT_TRUE(KIROKU_Click(t));
    }
    // The knife y values make the sixtests rows easy to trace, for example 0 + 1.08 + 2400 =
    // 2401.0800 and -0.9876 + 1.08 + 2400 = 2400.0924.
    void recordThree() {
        record(1, 144, 0.5, 0, 80);
        record(2, 134, 0.5, -0.0432, 75.5);
        record(3, 89, -0.25, -0.9876, 60.12);  // band moved by hand to 89 pixels
    }
    void fire(ControlId menu) { ASSERT_TRUE(t.events.fire(menu, Event::Click)); }
};

TEST_F(ListTest, EmptyTable_WritesHeadersBlocksAndEndLines) {
    fire(MainWindow::SAVE_LIST);
    fire(MainWindow::sixtests_go);
    EXPECT_TRUE(p.op.shown.empty());
    expectGolden(list(), "list_empty.TXT");
    expectGolden(dos(), "sixtests_empty.txt");
    expectGolden(win(), "sixtests_win_empty.txt");
    // With no records, the LIST file holds only its 8 header lines and the fixed lines of each
    // part, and the Windows file holds its 5 opening and 3 closing lines.
    EXPECT_EQ(linesOf(list()).size(), 8 + 3 + 5 + 3 + 5 + 3);
    EXPECT_EQ(linesOf(win()).size(), 5 + 3);
}

TEST_F(ListTest, ThreeRecords_RowsInRecordOrderAndSixtestsBlocksNewestFirst) {
    recordThree();
    fire(MainWindow::SAVE_LIST);
    fire(MainWindow::sixtests_go);
    expectGolden(list(), "list_three.TXT");
    expectGolden(dos(), "sixtests_three.txt");
    expectGolden(win(), "sixtests_win_three.txt");

    const QStringList l = linesOf(list());
    // Record number 3 is followed by 26 blanks and then the time stamp.
    EXPECT_EQ(l[1],
              u" 測定Ｎｏ :3"_s + QString(26, QLatin1Char(' ')) + u"2024/03/09    21:07:45"_s);
    // The first row follows the 8 header lines. 72.00 and 096.00 agree with 144 of the rig's 150
    // pixels on a 150 mm aperture: 75 × 144/150 = 72.00 mm and 96.00 percent. The last field,
    // 1.080000, is 72 × 72 / 4800.
    EXPECT_EQ(l[8],
              u"1, 1, 72.00, 144, 096.00, 0.5000, 0.0000, 0.000,0.000, "
              "80.3, 80.0, 79.0, 1.3, 1.080000"_s);
    // For 89 pixels the same rule gives 44.50 mm and 59.33 percent, printed as 059.33.
    EXPECT_TRUE(l[10].startsWith(u"3, 3, 44.50, 089, 059.33, -0.2500, -0.9876, "_s));
    const QStringList d = linesOf(dos());
    EXPECT_EQ(d[0],
              u"Remote Foucalt Test. SIXTESTS(DOS) INPUT DATA (FROM LYRNEX) "
              "2024/03/09 21:07:45"_s);
    // After the 4 opening lines, MAX=1.0800 repeats the zone-1 value 72²/4800, and the rows run
    // newest record first.
    EXPECT_EQ(d.mid(4),
              (QStringList{u"y, mm X, mm   FL=1200   MAX=1.0800"_s, u"44.5000    2400.0924"_s,
                           u"67.0000    2401.0368"_s, u"72.0000    2401.0800"_s}));
    const QStringList w = linesOf(win());
    // The Windows file puts two blanks between its columns.
    EXPECT_EQ(w[1], u"150  0.0 Primary diameter, mm."_s);
    EXPECT_EQ(w[7], u"72.0000  2401.0800"_s);
    // The LIST file copies the blocks with its own spacing: one blank before 0.0, and the DOS row
    // form with four blanks, never the two-blank Windows row.
    EXPECT_TRUE(l.contains(u"150 0.0 Primary diameter, mm."_s));
    EXPECT_TRUE(l.contains(u"72.0000    2401.0800"_s));
    EXPECT_FALSE(l.contains(u"72.0000  2401.0800"_s));
}

// With y = 0 at zone 1 the cases fit th = (PARAB/10^7 − 1) × 1.08 and d = −th. For example,
// 12000000 gives 0.2 × 1.08 = 0.216.
TEST_F(ListTest, TheoreticalValue_ZeroAtZoneOneOfParaboloid_ConicFactorOtherwise) {
    struct Case {
        std::int32_t parab;
        const char* th;
        const char* d;
    } cases[] = {
        {10000000, "0.000", "0.000"}, {12000000, "0.216", "-0.216"}, {0, "-1.080", "1.080"}};
    record(1, 144, 0, 0, 50);
    for (const auto& c : cases) {
        t.st.PARAB = c.parab;
        fire(MainWindow::SAVE_LIST);
        // Splitting on bare commas must give 14 fields; field 7 is the theory value and field 8
        // the difference.
        const QStringList fields = linesOf(list())[8].split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 14);
        EXPECT_EQ(fields[7].trimmed(), QString::fromUtf8(c.th)) << c.parab;
        EXPECT_EQ(fields[8], QString::fromUtf8(c.d)) << c.parab;  // no blank after field 8
    }
}

// The Windows input and the LIST file carry the mirror's target, b = -e, in
// as few decimals as the setting has; the paraboloid's line is as it always was.
TEST_F(ListTest, ConicTargetsLine_CarriesTheMirrorsTarget) {
    // The line carries −PARAB/10^7 with trailing zeros dropped but at least one decimal kept:
    // 9500000 gives -0.95, and 0 gives 0.0.
    struct Case {
        std::int32_t parab;
        const char* line;
    } cases[] = {
        {10000000, " -1.0    0   Conic targets:  b, R (mm) "},
        {9500000, " -0.95    0   Conic targets:  b, R (mm) "},
        {12345678, " -1.2345678    0   Conic targets:  b, R (mm) "},
        {0, " 0.0    0   Conic targets:  b, R (mm) "},
        {-5000000, " 0.5    0   Conic targets:  b, R (mm) "},
        {-20000000, " 2.0    0   Conic targets:  b, R (mm) "},
    };
    record(1, 144, 0, 0, 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parab);
        t.st.PARAB = c.parab;
        fire(MainWindow::SAVE_LIST);
        const QStringList w = linesOf(win());
        ASSERT_GE(w.size(), 2);
        // In both files the conic line is the second last one, just before the std deviation line.
        EXPECT_EQ(w[w.size() - 2], QString::fromUtf8(c.line));
        const QStringList l = linesOf(list());
        EXPECT_EQ(l[l.size() - 2], QString::fromUtf8(c.line));
    }
}

TEST_F(ListTest, PrefixFolderMissing_NoListFileButWindowsInputRewritten) {
    recordThree();
    // A stale Windows input proves the file is rewritten even though the LIST export fails.
    QFile old(win());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stale");
    old.close();
    // Text1 holds the path prefix; the record number and .TXT are added to it.
    t.ui[MainWindow::Text1].text = dir.filePath(u"nowhere/M"_s);

    fire(MainWindow::SAVE_LIST);

    // The design's message, and the file it could not write.
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kListFailure) + u"\n"_s +
                                        dir.filePath(u"nowhere/M03.TXT"_s)});
    EXPECT_FALSE(QFile::exists(dir.filePath(u"nowhere/M03.TXT"_s)));
    // The 5 opening lines, the 3 closing lines and the 3 record rows replace the stale content.
    EXPECT_EQ(linesOf(win()).size(), 5 + 3 + 3);
}

TEST_F(ListTest, ProgramFolderMissing_BothFailuresReportedAndNothingStarted) {
    t.st.program_folder = dir.filePath(u"gone"_s);
    fire(MainWindow::SAVE_LIST);
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kSixwinFailure) + u"\n"_s + win()});
    // The LIST file is still written, because its own folder exists.
    EXPECT_TRUE(QFile::exists(list()));

    p.op.clear();
    fire(MainWindow::sixtests_go);
    // sixtests_go reports the DOS file with the kListFailure text and the Windows file with
    // kSixwinFailure, and it launches nothing after either failure.
    EXPECT_EQ(p.op.texts(), (QStringList{QString::fromUtf8(kListFailure) + u"\n"_s + dos(),
                                         QString::fromUtf8(kSixwinFailure) + u"\n"_s + win()}));
    EXPECT_TRUE(starter.calls.empty());
}

TEST_F(ListTest, SixtestsGo_StartsChosenVersionWithBothInputsComplete) {
    recordThree();
    QByteArray dosAtStart, winAtStart;
    // onStart runs at the moment of launch. Matching these snapshots against the files afterwards
    // proves both inputs were written in full before sixtests started.
    starter.onStart = [&] {
        dosAtStart = readAll(dos());
        winAtStart = readAll(win());
    };

    fire(MainWindow::sixtests_go);  // SIXTESTS_K = 0: the Windows version, silently
    ASSERT_EQ(starter.calls.size(), 1u);
    EXPECT_EQ(starter.calls[0].program, u"sixtests.exe"_s);
    EXPECT_EQ(starter.calls[0].args, QStringList{u"sixtests_win.txt"_s});
    EXPECT_EQ(starter.calls[0].folder, t.st.program_folder);
    EXPECT_TRUE(p.op.shown.empty());
    EXPECT_EQ(dosAtStart, readAll(dos()));
    EXPECT_EQ(winAtStart, readAll(win()));
    EXPECT_TRUE(winAtStart.endsWith(" 1.0000  Measurement std deviation, mm \r\n"));

    t.st.SIXTESTS_K = 1;  // the DOS version through the batch file, with its hint
    fire(MainWindow::sixtests_go);
    ASSERT_EQ(starter.calls.size(), 2u);
    EXPECT_EQ(starter.calls[1].program, u"SIXGO.bat"_s);
    EXPECT_TRUE(starter.calls[1].args.isEmpty());
    EXPECT_EQ(p.op.texts(),
              QStringList{u" Dosプロンプトが表示されています。データが正しければEnterキーで、"
                          "グラフが出ます。"_s});

    p.op.clear();
    // A failed launch shows kListFailure alone, with no path after it.
    starter.ok = false;
    fire(MainWindow::sixtests_go);
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kListFailure)});
}

TEST_F(ListTest, SixtestsCng_AsksForTheOtherVersion_NoKeepsIt) {
    struct Case {
        std::int16_t before;
        bool yes;
        std::int16_t after;
        const char* question;
    } cases[] = {
        {0, true, 1, " SIXTESTSは、現在Windows版です。DOS版に切り替えますか。"},
        {1, true, 0, " SIXTESTSは、現在DOS版です。WINDOWS版に切り替えますか。"},
        {5, true, 0, " SIXTESTSは、現在DOS版です。WINDOWS版に切り替えますか。"},
        {0, false, 0, " SIXTESTSは、現在Windows版です。DOS版に切り替えますか。"},
        {1, false, 1, " SIXTESTSは、現在DOS版です。WINDOWS版に切り替えますか。"},
    };
    for (const auto& c : cases) {
        p.op.clear();
        // Each click asks one question, so one answer is queued for each case.
        p.op.answers = {c.yes};
        t.st.SIXTESTS_K = c.before;
        fire(MainWindow::sixtests_cng);
        EXPECT_EQ(t.st.SIXTESTS_K, c.after) << c.before << c.yes;
        ASSERT_EQ(p.op.shown.size(), 1u);
        EXPECT_TRUE(p.op.shown[0].question);
        EXPECT_EQ(p.op.shown[0].text, QString::fromUtf8(c.question));
    }
}

// Values below zero that round to zero keep their minus sign in the LIST file.
TEST_F(ListTest, NegativeValuesRoundingToZero_KeepTheirSign) {
    // -0.00004 and -0.00003 round to -0.0000, and the difference, y − 0, prints as -0.000.
    record(1, 144, -0.00004, -0.00003, 50);
    fire(MainWindow::SAVE_LIST);
    expectGolden(list(), "list_negative_zero.TXT");
    EXPECT_EQ(linesOf(list())[8],
              u"1, 1, 72.00, 144, 096.00, -0.0000, -0.0000, "
              "0.000,-0.000, 50.3, 50.0, 49.0, 1.3, 1.080000"_s);
}

// An existing LIST file is replaced only after a Yes, and never by a table
// without records.
TEST_F(ListTest, ExistingListFile_ReplacedOnlyAfterYes_NeverByAnEmptyTable) {
    {
        QFile f(list());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    fire(MainWindow::SAVE_LIST);
    // With no records and an existing file, no question is asked; the message names the file and
    // the old bytes stay.
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kListEmptyKept).arg(u"M03.TXT"_s)});
    EXPECT_EQ(readAll(list()), QByteArray("old"));

    recordThree();
    p.op.clear();
    p.op.answers = {false};
    fire(MainWindow::SAVE_LIST);
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kListReplaceQuestion).arg(u"M03.TXT"_s)});
    EXPECT_EQ(readAll(list()), QByteArray("old"));
    // Declining leaves the records marked unsaved, so the same data can still be saved later.
    EXPECT_TRUE(t.st.records.hasUnsaved());

    p.op.answers = {true};
    fire(MainWindow::SAVE_LIST);
    // After the Yes, the three records appear once in the table and once in each of the two
    // blocks.
    EXPECT_EQ(linesOf(list()).size(), 8 + 3 + 3 + 5 + 3 + 3 + 5 + 3 + 3);
    EXPECT_FALSE(t.st.records.hasUnsaved());
}

TEST_F(ListTest, ListFileName_PadsNumberToTwoDigits) {
    t.ui[MainWindow::Text1].text = u"/d/M"_s;
    // Numbers below 10 get a leading zero, and 123 keeps all three digits.
    t.st.kiroku_no = 3;
    EXPECT_EQ(listFilePath(t), u"/d/M03.TXT"_s);
    t.st.kiroku_no = 123;
    EXPECT_EQ(listFilePath(t), u"/d/M123.TXT"_s);
}

}  // namespace

// A file-size limit makes every write fail part-way, as a full disk would: the
// old file stays as it was and the export's failure message is shown.
TEST_F(ListTest, WriteFailsPartWay_OldFileKeptAndFailureShown) {
    recordThree();
    struct Case {
        ControlId menu;
        QString path;
        const char* failure;
    } cases[] = {{MainWindow::SAVE_LIST, list(), kListFailure},
                 {MainWindow::SAVE_LIST, win(), kSixwinFailure},
                 {MainWindow::sixtests_go, dos(), kListFailure}};
    // 4000 bytes is well past the 64-byte limit, so each new file would fail part-way rather than
    // at the start.
    const QByteArray old(4000, 'o');
    for (const auto& c : cases) {
        // All three files are rewritten for every case, so each case starts from the same old
        // content.
        for (const QString& path : {list(), dos(), win()}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        p.op.clear();
        struct rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        // SIGXFSZ is ignored before the limit is lowered, so a write past the limit returns an
        // error instead of ending the test process.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        fire(c.menu);
        // The limit and the handler are restored before any assertion, so the test's own output is
        // not cut short.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(readAll(c.path), old) << c.path.toStdString();
        EXPECT_TRUE(p.op.texts().contains(QString::fromUtf8(c.failure) + u"\n"_s + c.path))
            << c.menu.name();
    }
}
