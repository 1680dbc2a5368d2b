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

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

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
    const QString exe = dir.filePath(S("bin"));
    const QString other = dir.filePath(S("other"));
    const QString user = dir.filePath(S("config/lyrnex"));
    QDir().mkpath(exe);
    QDir().mkpath(other);
    const QString prog = S("lyrnex");
    const QString opt = S("--program-folder");
    struct Case {
        QStringList args;
        QString userFolder;
        QString path;
    } cases[] = {
        {{prog}, {}, exe},                  // build folder
        {{prog}, user, user},               // installed: the user's folder
        {{prog, opt, other}, user, other},  // the option wins
        {{prog, opt + S("=") + other + S("/")}, {}, other},
    };
    for (const Case& c : cases) {
        const QStringList& args = c.args;
        const ProgramFolder f = resolveProgramFolder(args, exe, c.userFolder);
        EXPECT_TRUE(f.error.isEmpty()) << qPrintable(args.join(S(" ")));
        EXPECT_EQ(f.path, c.path) << qPrintable(args.join(S(" ")));
    }
    // Made at the first start, and only when it is the folder in use.
    EXPECT_TRUE(QFileInfo(user).isDir());
    QDir(dir.filePath(S("config"))).removeRecursively();
    resolveProgramFolder({prog, opt, other}, exe, user);
    EXPECT_FALSE(QFileInfo::exists(user));

    // A user folder that cannot be made is named; nothing else is used instead.
    QFile blocker(dir.filePath(S("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ProgramFolder bad = resolveProgramFolder({prog}, exe, dir.filePath(S("file/lyrnex")));
    EXPECT_TRUE(bad.path.isEmpty());
    EXPECT_TRUE(bad.error.contains(S("file/lyrnex")));
}

TEST(ProgramFolder, UserFolderFollowsXdgConfigHome) {
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", "/home/mirror");
    qputenv("XDG_CONFIG_HOME", "/srv/cfg/");
    EXPECT_EQ(userProgramFolder(), S("/srv/cfg/lyrnex"));
    for (const char* ignored : {"", "relative/cfg"}) {
        qputenv("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(userProgramFolder(), S("/home/mirror/.config/lyrnex")) << ignored;
    }
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(userProgramFolder(), S("/home/mirror/.config/lyrnex"));
    qputenv("HOME", savedHome);
    if (savedXdg.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedXdg);
}

// `cmake --install` into a fresh prefix, then the installed program started
// headless as a user would start it from the desktop entry.
TEST(InstalledProgram, InstallsDesktopEntryAndIconAndKeepsSettingsInTheUsersFolder) {
    ASSERT_TRUE(QFileInfo::exists(S(LYRNEX_BINARY_DIR "/lyrnex")))
        << "build the lyrnex target first";
    QTemporaryDir dir;
    const QString prefix = dir.filePath(S("usr"));
    QProcess install;
    install.start(S(LYRNEX_CMAKE_COMMAND),
                  {S("--install"), S(LYRNEX_BINARY_DIR), S("--prefix"), prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QString exe = prefix + S("/bin/lyrnex");
    ASSERT_TRUE(QFileInfo(exe).isExecutable());
    const QByteArray entry = readAll(prefix + S("/share/applications/lyrnex.desktop"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    for (const char* line :
         {"\nType=Application\n", "\nExec=lyrnex\n", "\nIcon=lyrnex\n", "\nName=LYRNEX ",
          "\nName[ja]=LYRNEX フーコーテスター\n", "\nCategories=Science;Astronomy;\n"})
        EXPECT_TRUE(entry.contains(line)) << line;
    EXPECT_TRUE(
        readAll(prefix + S("/share/icons/hicolor/scalable/apps/lyrnex.svg")).contains("<svg"));

    struct Run {
        QStringList args;
        QString expectedFolder;
    };
    const QString config = dir.filePath(S("config"));
    const QString own = dir.filePath(S("own"));
    QDir().mkpath(own);
    for (const Run& run :
         {Run{{}, config + S("/lyrnex")}, Run{{S("--program-folder"), own}, own}}) {
        QDir(config).removeRecursively();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(S("QT_QPA_PLATFORM"), S("offscreen"));
        env.insert(S("XDG_CONFIG_HOME"), config);
        p.setProcessEnvironment(env);
        p.start(exe, run.args);
        ASSERT_TRUE(p.waitForStarted(10000));
        const QString ini = run.expectedFolder + S("/LYRNEX.ini");
        ASSERT_TRUE(waitForFile(ini, 20000)) << qPrintable(ini);
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(readAll(ini).endsWith("GOVAL= 30\r\nGOSIGN= 0\r\n"));
        EXPECT_FALSE(QFileInfo::exists(prefix + S("/bin/LYRNEX.ini")));
        // The option leaves the user's folder alone.
        EXPECT_EQ(QFileInfo::exists(config + S("/lyrnex")), run.args.isEmpty());
    }
}
