// lyrnex --auto: the real program, without a display, on a program folder of
// its own whose settings put it in test mode (nothing is sent to a stage).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "core/cp932.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

QString program() { return QStringLiteral(LYRNEX_BINARY_DIR "/lyrnex"); }

bool writeIni(const QDir& dir, const QStringList& lines) {
    QFile f(dir.filePath(u"LYRNEX.ini"_s));
    return f.open(QIODevice::WriteOnly) && f.write(cp932::encodeLines(lines)) > 0;
}

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? cp932::decode(f.readAll()) : QString();
}

struct Result {
    int exitCode = -1;
    QString err;
};

Result runAuto(const QString& folder, const QStringList& extraEnv = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display: the program chooses the offscreen platform itself.
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    for (const QString& kv : extraEnv)
        env.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(program(), {u"--program-folder"_s, folder, u"--auto"_s});
    const bool ended = p.waitForFinished(60000);
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    if (!ended) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// Two zones of black frames (the empty clipboard's, a new one at every tick:
// a frozen picture would be no frames at all): no reading is ever a null, so the zones run
// their step limits (40 and 20 steps of one frame). The data files go to
// DIR/01.TXT and DIR/01_*.bmp (the settings keep the prefix's folder).
QStringList settings(const QString& dir, const QString& levels, const QString& testMode) {
    return {u"[EXEC MODE]"_s,
            u"test_mode= "_s + testMode,
            u"[MIRROR]"_s,
            u"n_zone= 2"_s,
            u"EXCEL SHEET="_s + dir + u"/"_s,
            u"[CCD]"_s,
            u"f_stop= 1"_s,
            u"C_stop= 0"_s,
            u"[AUTOG]"_s,
            levels,
            u"NSAMP= 1"_s};
}

}  // namespace

// Black frames never give a null: the run finishes, saves its LIST, and its
// exit status says it is incomplete. It says what it does from the start and
// prints no warning of the platform without a screen.
TEST(HeadlessRun, FinishedRunWithoutNulls_SavesListWritesSettingsExitsIncomplete) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    QTemporaryDir dir;
    ASSERT_TRUE(writeIni(QDir(dir.path()), settings(dir.path(), u"LV1= 50"_s, u"1"_s)));
    const Result r = runAuto(dir.path());
    EXPECT_EQ(r.exitCode, 6) << r.err.toStdString();
    // From its first second: the first line of its own says what it does.
    EXPECT_TRUE(r.err.section(u"lyrnex: "_s, 1).startsWith(u"starting in "_s))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"lyrnex: test mode: nothing is sent to a stage\n"_s));
    EXPECT_FALSE(r.err.contains(u"propagateSizeHints"_s));
    EXPECT_TRUE(r.err.contains(u"zone 1/2 recorded"_s)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"zone 2/2 recorded"_s));
    EXPECT_EQ(r.err.count(u"NO NULL"_s), 4);  // as recorded, and in the table
    EXPECT_EQ(readText(dir.filePath(u"AUTOLOG.TXT"_s)).count(u"NGNGNG"_s), 2);
    // The figures of the run's records close its report.
    EXPECT_TRUE(r.err.contains(u"lyrnex: mirror figure of 2 zones"_s));
    EXPECT_TRUE(r.err.contains(u"lyrnex: best-fit conic K"_s));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"01.TXT"_s)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"sixtests_win.txt"_s)));
    EXPECT_EQ(QDir(dir.path()).entryList({u"01_*.bmp"_s}).size(), 2);
    EXPECT_TRUE(readText(dir.filePath(u"AUTOLOG.TXT"_s)).endsWith(u"輝度測定回数60回\r\n"_s));
    // Written back at the end: every key, the ones the file lacked included.
    const QString ini = readText(dir.filePath(u"LYRNEX.ini"_s));
    EXPECT_TRUE(ini.contains(u"NSAMP= 1\r\n"_s));
    EXPECT_TRUE(ini.contains(u"GOVAL= 30\r\n"_s));
    // The session file beside the LIST: its records reduce, through --reduce,
    // to the figure the run printed; no crash journal is left.
    const QString session = dir.filePath(u"01.lyrnex.json"_s);
    ASSERT_TRUE(QFileInfo::exists(session)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"lyrnex: saved "_s + session)) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"lyrnex_journal.jsonl"_s)));
    QProcess reduce;
    reduce.start(program(), {u"--reduce"_s, session});
    ASSERT_TRUE(reduce.waitForFinished(30000));
    EXPECT_EQ(reduce.exitCode(), 0) << reduce.readAllStandardError().toStdString();
    const QStringList reduced = QString::fromLocal8Bit(reduce.readAllStandardOutput()).split(u'\n');
    const QStringList printed = r.err.split(u'\n');
    int compared = 0;
    for (const QString& line : printed) {
        if (!line.startsWith(u"lyrnex: wavefront"_s) && !line.startsWith(u"lyrnex: Strehl"_s) &&
            !line.startsWith(u"lyrnex: best-fit conic"_s))
            continue;
        EXPECT_TRUE(reduced.contains(line.mid(8))) << line.toStdString();
        ++compared;
    }
    EXPECT_GE(compared, 4);

    // A second run in the same folder takes the next number: nothing of the
    // first is replaced.
    const QByteArray first = readText(dir.filePath(u"01.TXT"_s)).toUtf8();
    const Result again = runAuto(dir.path());
    EXPECT_EQ(again.exitCode, 6) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(
        u"lyrnex: measurement number 01 has files already; this run is number 02"_s))
        << again.err.toStdString();
    EXPECT_EQ(readText(dir.filePath(u"01.TXT"_s)).toUtf8(), first);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"02.TXT"_s)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"02.lyrnex.json"_s)));
    EXPECT_EQ(QDir(dir.path()).entryList({u"01_*.bmp"_s}).size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList({u"02_*.bmp"_s}).size(), 2);
}

// Two passes: the second outward, the first zone read again after each, the
// analysis of the passes and the records of the second pass in the report.
TEST(HeadlessRun, TwoSets_PassesRevisitsAndTheirAnalysisReported) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    QTemporaryDir dir;
    ASSERT_TRUE(writeIni(QDir(dir.path()), settings(dir.path(), u"LV1= 50\r\nSETS= 2"_s, u"1"_s)));
    const Result r = runAuto(dir.path());
    EXPECT_EQ(r.exitCode, 6) << r.err.toStdString();
    for (const QString& line : {u"lyrnex: pass 1/2 (outer zone to inner) ..."_s,
                                u"lyrnex: pass 2/2 (inner zone to outer) ..."_s,
                                u"lyrnex: first zone read again after pass 1: knife Y "_s,
                                u"lyrnex: first zone read again after pass 2: knife Y "_s,
                                u"lyrnex: 2 sets, 6 readings: "_s, u"  set 2"_s})
        EXPECT_TRUE(r.err.contains(line)) << line.toStdString() << "\n" << r.err.toStdString();
    EXPECT_EQ(r.err.count(u"it becomes the origin"_s), 1);
    const QString log = readText(dir.filePath(u"AUTOLOG.TXT"_s));
    EXPECT_EQ(log.count(u"     参照 z= 1,SET="_s), 2);
    EXPECT_EQ(log.count(u"     組 SETS=2,"_s), 1);
    EXPECT_EQ(QDir(dir.path()).entryList({u"01_*.bmp"_s}).size(), 4);
}

// An end signal stops the run after its step: exit 4, the log says so.
TEST(HeadlessRun, EndSignal_StopsAfterTheStepExitFour) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    QTemporaryDir dir;
    QStringList ini = settings(dir.path(), u"LV1= 50"_s, u"1"_s);
    ini << u"JIGEN= 3"_s;  // the start waits: the signal comes before the first step
    ASSERT_TRUE(writeIni(QDir(dir.path()), ini));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError);
    p.start(program(), {u"--program-folder"_s, dir.path(), u"--auto"_s});
    QByteArray err;
    while (!err.contains("lyrnex: automatic measurement of 2 zones") && p.waitForReadyRead(20000))
        err += p.readAllStandardError();
    ASSERT_TRUE(err.contains("lyrnex: automatic measurement of 2 zones")) << err.toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(20000));
    err += p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 4) << err.toStdString();
    EXPECT_TRUE(readText(dir.filePath(u"AUTOLOG.TXT"_s))
                    .endsWith(u"自動測定を中止しました。　輝度測定回数1回\r\n"_s));
}

TEST(HeadlessRun, Help_ListsTheExitStatuses) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    QProcess p;
    p.start(program(), {u"--help"_s});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains(u"usage: lyrnex"_s));
    EXPECT_TRUE(out.contains(u"6 the run is incomplete"_s)) << out.toStdString();
}

TEST(HeadlessRun, RefusedSettingsOrStoppedRun_ExitNonZeroWithTheMessage) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    {
        QTemporaryDir dir;
        ASSERT_TRUE(writeIni(QDir(dir.path()), settings(dir.path(), u"LV1= 5"_s, u"1"_s)));
        const Result r = runAuto(dir.path());
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_TRUE(r.err.contains(u" レベル1 > レベル2 > レベル3 となっていない。"_s))
            << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"AUTOLOG.TXT"_s)));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"01.TXT"_s)));
    }
    {
        // No zone to measure is no success either.
        QTemporaryDir dir;
        QStringList ini = settings(dir.path(), u"LV1= 50"_s, u"1"_s);
        ini.replace(ini.indexOf(u"n_zone= 2"_s), u"n_zone= 0"_s);
        ASSERT_TRUE(writeIni(QDir(dir.path()), ini));
        const Result r = runAuto(dir.path());
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_TRUE(r.err.contains(u"lyrnex: no zone to measure (n_zone is 0 in [MIRROR])"_s))
            << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"01.TXT"_s)));
    }
    {
        // Talking to a stage whose port was never opened: the first move fails.
        QTemporaryDir dir;
        ASSERT_TRUE(writeIni(QDir(dir.path()), settings(dir.path(), u"LV1= 50"_s, u"0"_s)));
        const Result r = runAuto(dir.path());
        EXPECT_EQ(r.exitCode, 4);
        EXPECT_TRUE(r.err.contains(u"COMﾎﾟｰﾄのｵｰﾌﾟﾝが完了していません。"_s)) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"01.TXT"_s)));
    }
}
