#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>


// The real program, started headless on a program folder of its own.
namespace {

QString program() { return QStringLiteral(LYRNEX_BINARY_DIR "/lyrnex"); }

bool waitForFile(const QString& path, int ms) {
    QElapsedTimer e;
    e.start();
    while (!QFileInfo::exists(path)) {
        if (e.elapsed() > ms) return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace

TEST(LyrnexProcess, EndSignal_RunsShutdownAndWritesTheSettings) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        QTemporaryDir dir;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(program(), {QStringLiteral("--program-folder"), dir.path()});
        ASSERT_TRUE(p.waitForStarted(10000));
        const QString ini = dir.filePath(QStringLiteral("LYRNEX.ini"));
        // The LYRNEX section is written at start-up; the signal handlers are
        // in place long before.
        ASSERT_TRUE(waitForFile(ini, 20000)) << sig;
        ::kill(static_cast<pid_t>(p.processId()), sig);
        ASSERT_TRUE(p.waitForFinished(20000)) << sig;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(p.exitCode(), 0) << sig;
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("[LYRNEX]\r\n")) << sig;
        EXPECT_TRUE(bytes.endsWith("GOVAL= 30\r\nGOSIGN= 0\r\n")) << sig;
    }
}

TEST(LyrnexProcess, BadProgramFolder_EndsWithUsage) {
    QProcess p;
    p.start(program(), {QStringLiteral("--program-folder"), QStringLiteral("/no/such/folder")});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("not a folder"));
}
