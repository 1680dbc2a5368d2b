// lyrnex --auto: the real program, without a display, on a program folder of
// its own whose settings put it in test mode (nothing is sent to a stage).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "core/cp932.h"

namespace {

QString program() { return QStringLiteral(LYRNEX_BINARY_DIR "/lyrnex"); }
QString U(const char* s) { return QString::fromUtf8(s); }

bool writeIni(const QDir& dir, const QStringList& lines) {
    QFile f(dir.filePath(QStringLiteral("LYRNEX.ini")));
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
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const QString& kv : extraEnv)
        env.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(program(), {QStringLiteral("--program-folder"), folder, QStringLiteral("--auto")});
    const bool ended = p.waitForFinished(60000);
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    if (!ended) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// Two zones of black frames: no reading is ever a null, so the zones run
// their step limits (40 and 20 steps of one frame). The data files go to
// DIR/01.TXT and DIR/01_*.bmp (the settings keep the prefix's folder).
QStringList settings(const QString& dir, const QString& levels, const QString& testMode) {
    return {QStringLiteral("[EXEC MODE]"),
            QStringLiteral("test_mode= ") + testMode,
            QStringLiteral("[MIRROR]"),
            QStringLiteral("n_zone= 2"),
            QStringLiteral("EXCEL SHEET=") + dir + QStringLiteral("/"),
            QStringLiteral("[CCD]"),
            QStringLiteral("f_stop= 1"),
            QStringLiteral("C_stop= 1"),
            QStringLiteral("[AUTOG]"),
            levels,
            QStringLiteral("NSAMP= 1")};
}

}  // namespace

TEST(HeadlessRun, FinishedRun_SavesListWritesSettingsExitsZero) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    QTemporaryDir dir;
    ASSERT_TRUE(writeIni(QDir(dir.path()),
                         settings(dir.path(), QStringLiteral("LV1= 50"), QStringLiteral("1"))));
    const Result r = runAuto(dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("zone 1/2 recorded"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("zone 2/2 recorded")));
    // The figures of the run's records close its report.
    EXPECT_TRUE(r.err.contains(QStringLiteral("lyrnex: mirror figure of 2 zones")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("lyrnex: best-fit conic K")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("01.TXT"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("sixtests_win.txt"))));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("01_*.bmp")}).size(), 2);
    EXPECT_TRUE(
        readText(dir.filePath(QStringLiteral("AUTOLOG.TXT"))).endsWith(U("輝度測定回数60回\r\n")));
    // Written back at the end: every key, the ones the file lacked included.
    const QString ini = readText(dir.filePath(QStringLiteral("LYRNEX.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("NSAMP= 1\r\n")));
    EXPECT_TRUE(ini.contains(QStringLiteral("GOVAL= 30\r\n")));
}

TEST(HeadlessRun, RefusedSettingsOrStoppedRun_ExitNonZeroWithTheMessage) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    {
        QTemporaryDir dir;
        ASSERT_TRUE(writeIni(QDir(dir.path()),
                             settings(dir.path(), QStringLiteral("LV1= 5"), QStringLiteral("1"))));
        const Result r = runAuto(dir.path());
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_TRUE(r.err.contains(U(" レベル1 > レベル2 > レベル3 となっていない。")))
            << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("AUTOLOG.TXT"))));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("01.TXT"))));
    }
    {
        // Talking to a stage whose port was never opened: the first move fails.
        QTemporaryDir dir;
        ASSERT_TRUE(writeIni(QDir(dir.path()),
                             settings(dir.path(), QStringLiteral("LV1= 50"), QStringLiteral("0"))));
        const Result r = runAuto(dir.path());
        EXPECT_EQ(r.exitCode, 4);
        EXPECT_TRUE(r.err.contains(U("COMﾎﾟｰﾄのｵｰﾌﾟﾝが完了していません。"))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("01.TXT"))));
    }
}
