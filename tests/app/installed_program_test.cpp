#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "platform/program_folder.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

bool waitForFile(const QString& path, int ms) {
    QElapsedTimer e;
    e.start();
    while (!QFileInfo::exists(path)) {
        if (e.elapsed() > ms) return false;
        QThread::msleep(20);
    }
    return true;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ProgramFolder, ChosenFromTheCommandLineTheInstallationAndTheExecutable) {
    QTemporaryDir dir;
    const QString exe = dir.filePath(u"bin"_s);
    const QString other = dir.filePath(u"other"_s);
    const QString user = dir.filePath(u"config/lyrnex"_s);
    QDir().mkpath(exe);
    QDir().mkpath(other);
    const QString prog = u"lyrnex"_s;
    const QString opt = u"--program-folder"_s;
    struct Case {
        QStringList args;
        QString userFolder;
        QString path;
    } cases[] = {
        {{prog}, {}, exe},                  // build folder
        {{prog}, user, user},               // installed: the user's folder
        {{prog, opt, other}, user, other},  // the option wins
        {{prog, opt + u"="_s + other + u"/"_s}, {}, other},
    };
    for (const Case& c : cases) {
        const QStringList& args = c.args;
        const ProgramFolder f = resolveProgramFolder(args, exe, c.userFolder);
        EXPECT_TRUE(f.error.isEmpty()) << qPrintable(args.join(u" "_s));
        EXPECT_EQ(f.path, c.path) << qPrintable(args.join(u" "_s));
    }
    // Made at the first start, and only when it is the folder in use.
    EXPECT_TRUE(QFileInfo(user).isDir());
    QDir(dir.filePath(u"config"_s)).removeRecursively();
    resolveProgramFolder({prog, opt, other}, exe, user);
    EXPECT_FALSE(QFileInfo::exists(user));

    // A user folder that cannot be made is named; nothing else is used instead.
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ProgramFolder bad = resolveProgramFolder({prog}, exe, dir.filePath(u"file/lyrnex"_s));
    EXPECT_TRUE(bad.path.isEmpty());
    EXPECT_TRUE(bad.error.contains(u"file/lyrnex"_s));
}

TEST(ProgramFolder, UserFolderFollowsXdgConfigHome) {
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", "/home/mirror");
    qputenv("XDG_CONFIG_HOME", "/srv/cfg/");
    EXPECT_EQ(userProgramFolder(), u"/srv/cfg/lyrnex"_s);
    for (const char* ignored : {"", "relative/cfg"}) {
        qputenv("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(userProgramFolder(), u"/home/mirror/.config/lyrnex"_s) << ignored;
    }
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userProgramFolder(), u"/home/mirror/.config/lyrnex"_s);
    qputenv("HOME", savedHome);
    if (savedXdg.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedXdg);
}

LYRNEX_TEST_KIND(integration);

// `cmake --install` into a fresh prefix, then the installed program started
// headless as a user would start it from the desktop entry.
TEST(InstalledProgram, InstallsDesktopEntryAndIconAndKeepsSettingsInTheUsersFolder) {
    ASSERT_TRUE(QFileInfo::exists(QString::fromUtf8(LYRNEX_BINARY_DIR "/lyrnex")))
        << "build the lyrnex target first";
    QTemporaryDir dir;
    const QString prefix = dir.filePath(u"usr"_s);
    QProcess install;
    install.start(QString::fromUtf8(LYRNEX_CMAKE_COMMAND),
                  {u"--install"_s, QString::fromUtf8(LYRNEX_BINARY_DIR), u"--prefix"_s, prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QString exe = prefix + u"/bin/lyrnex"_s;
    ASSERT_TRUE(QFileInfo(exe).isExecutable());
    const QByteArray entry = readAll(prefix + u"/share/applications/lyrnex.desktop"_s);
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    for (const char* line :
         {"\nType=Application\n", "\nExec=lyrnex\n", "\nIcon=lyrnex\n", "\nName=LYRNEX ",
          "\nName[ja]=LYRNEX フーコーテスター\n", "\nCategories=Science;Astronomy;\n"})
        EXPECT_TRUE(entry.contains(line)) << line;
    EXPECT_TRUE(
        readAll(prefix + u"/share/icons/hicolor/scalable/apps/lyrnex.svg"_s).contains("<svg"));

    struct Run {
        QStringList args;
        QString expectedFolder;
    };
    const QString config = dir.filePath(u"config"_s);
    const QString own = dir.filePath(u"own"_s);
    QDir().mkpath(own);
    for (const Run& run :
         {Run{{}, config + u"/lyrnex"_s}, Run{{u"--program-folder"_s, own}, own}}) {
        QDir(config).removeRecursively();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"XDG_CONFIG_HOME"_s, config);
        p.setProcessEnvironment(env);
        p.start(exe, run.args);
        ASSERT_TRUE(p.waitForStarted(10000));
        const QString ini = run.expectedFolder + u"/LYRNEX.ini"_s;
        ASSERT_TRUE(waitForFile(ini, 20000)) << qPrintable(ini);
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(
            readAll(ini).endsWith("PN_SETS= 1\r\nSETTLE= 200\r\nSCAN_STEP= 10\r\nSETS= 1\r\n"));
        EXPECT_FALSE(QFileInfo::exists(prefix + u"/bin/LYRNEX.ini"_s));
        // The option keeps the tester's settings out of the user's folder;
        // the user's own preferences (the workspace's layout) are there either way.
        EXPECT_EQ(QFileInfo::exists(config + u"/lyrnex/LYRNEX.ini"_s), run.args.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(config + u"/lyrnex/preferences.ini"_s));
    }
}
