#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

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
        QTemporaryDir dir, config;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"XDG_CONFIG_HOME"_s, config.path());
        p.setProcessEnvironment(env);
        p.start(program(), {u"--program-folder"_s, dir.path()});
        ASSERT_TRUE(p.waitForStarted(10000));
        const QString ini = dir.filePath(u"LYRNEX.ini"_s);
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
        EXPECT_TRUE(bytes.endsWith("PN_SETS= 1\r\nSETTLE= 200\r\nSCAN_STEP= 10\r\nSETS= 1\r\n"))
            << sig;
        // The workspace's layout, for the next start: the user's, not the folder's.
        EXPECT_TRUE(QFileInfo::exists(config.filePath(u"lyrnex/preferences.ini"_s))) << sig;
    }
}

// A message box of start-up waits for the operator (the port named by the
// settings cannot be opened): an end signal closes it as its close box would,
// and LYRNEX ends as designed, settings written.
TEST(LyrnexProcess, EndSignalWhileAStartupBoxWaits_ClosesItAndEnds) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    for (int sig : {SIGTERM, SIGINT}) {
        QTemporaryDir dir;
        const QString ini = dir.filePath(u"LYRNEX.ini"_s);
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[MOTOR]\r\ncom_open=1\r\nCOMX=COM1\r\n[PORTS]\r\nCOM1=/no/such/tty\r\n");
        }
        QTemporaryDir config;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"XDG_CONFIG_HOME"_s, config.path());
        p.setProcessEnvironment(env);
        p.start(program(), {u"--program-folder"_s, dir.path()});
        ASSERT_TRUE(p.waitForStarted(10000));
        // The caption is written to the file just before the port is opened.
        QElapsedTimer e;
        e.start();
        auto written = [&] {
            QFile f(ini);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("[LYRNEX]");
        };
        while (!written() && e.elapsed() < 20000) QThread::msleep(20);
        ASSERT_TRUE(written()) << sig;
        QThread::msleep(300);
        ::kill(static_cast<pid_t>(p.processId()), sig);
        const bool ended = p.waitForFinished(20000);
        if (!ended) p.kill();
        ASSERT_TRUE(ended) << sig;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(p.exitCode(), 0) << sig;
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().endsWith("GOVAL= 30\r\nGOSIGN= 0\r\n")) << sig;
    }
}

TEST(LyrnexProcess, BadProgramFolder_EndsWithUsage) {
    QProcess p;
    p.start(program(), {u"--program-folder"_s, u"/no/such/folder"_s});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("not a folder"));
}

// Both answer without a display and before any window exists; the usage
// names every option of the command line.
TEST(LyrnexProcess, HelpAndVersion_WorkWithoutADisplay) {
    ASSERT_TRUE(QFileInfo::exists(program())) << "build the lyrnex target first";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& v : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        env.remove(v);
    const struct {
        QString arg;
        QStringList expected;
    } cases[] = {
        {u"--help"_s,
         {u"--program-folder DIR"_s, u"--auto"_s, u"--scan"_s, u"--reduce FILE"_s,
          u"--wavelength NM"_s, u"--conic K"_s, u"--obstruction MM"_s, u"--demo"_s,
          u"--export wft|rz|csv OUT"_s, u"--report FILE [OUT]"_s, u"--version"_s, u"--help"_s,
          u"exit status"_s}},
        {u"-h"_s, {u"--program-folder DIR"_s}},
        {u"--version"_s, {u"lyrnex "_s}},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program(), {c.arg});
        ASSERT_TRUE(p.waitForFinished(20000)) << c.arg.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.arg.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << c.arg.toStdString();
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& e : c.expected)
            EXPECT_TRUE(out.contains(e)) << c.arg.toStdString() << ": " << e.toStdString();
        if (c.arg == u"--version"_s)
            EXPECT_TRUE(QRegularExpression(u"^lyrnex \\d+\\.\\d+"_s).match(out).hasMatch())
                << out.toStdString();
    }
}
