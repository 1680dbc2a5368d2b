/*
 * Tests how the program chooses its folders. resolveProgramFolder picks the command-line option,
 * the user's folder or the executable's folder. userProgramFolder, userDataFolder and
 * installedDataFolder follow HOME and the XDG variables, and documentsFolderFrom reads a
 * user-dirs.dirs text. The integration test installs the build with cmake into a temporary prefix,
 * checks the desktop entries, icon, emulator and manual page, then starts the installed program
 * twice. It checks where each run writes its settings and preferences.
 */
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

// Polls every 20 ms until the file exists; returns false once more than ms milliseconds have
// passed.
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
    const QString docs = dir.filePath(u"Documents/LYRNEX"_s);
    struct Case {
        QStringList args;
        QString userFolder;
        QString path;
        QString dataFolder;  // where the measurement files go
    } cases[] = {
        {{prog}, {}, exe, exe},                    // build folder
        {{prog}, user, user, docs},                // installed: the user's folders
        {{prog, opt, other}, user, other, other},  // the option wins
        {{prog, opt + u"="_s + other + u"/"_s}, {}, other, other},
    };
    for (const Case& c : cases) {
        const QStringList& args = c.args;
        // Without a user folder, the executable's folder is both the program folder and the data
        // folder. A user folder becomes the program folder, with the documents folder for data.
        // The option, given separately or as option=value with a trailing slash, overrides both
        // and is also used for data.
        const ProgramFolder f = resolveProgramFolder(args, exe, c.userFolder, docs);
        EXPECT_TRUE(f.error.isEmpty()) << qPrintable(args.join(u" "_s));
        EXPECT_EQ(f.path, c.path) << qPrintable(args.join(u" "_s));
        EXPECT_EQ(f.dataFolder, c.dataFolder) << qPrintable(args.join(u" "_s));
        // The userFolder flag must be set exactly when the chosen path is the user folder.
        EXPECT_EQ(f.userFolder, c.path == user);
    }
    // The documents folder is made by the first save, not at the start.
    EXPECT_FALSE(QFileInfo::exists(docs));
    // Made at the first start, and only when it is the folder in use.
    EXPECT_TRUE(QFileInfo(user).isDir());
    // After the user folder is removed, a run with the option must not create it again.
    QDir(dir.filePath(u"config"_s)).removeRecursively();
    resolveProgramFolder({prog, opt, other}, exe, user);
    EXPECT_FALSE(QFileInfo::exists(user));

    // A user folder that cannot be made is named; nothing else is used instead.
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file blocks file/lyrnex: the result has an empty path and an error naming that path,
    // with no fallback folder.
    const ProgramFolder bad = resolveProgramFolder({prog}, exe, dir.filePath(u"file/lyrnex"_s));
    EXPECT_TRUE(bad.path.isEmpty());
    EXPECT_TRUE(bad.error.contains(u"file/lyrnex"_s));
}

// Only EXPECT checks follow, so the restore at the end runs even when one of them fails.
TEST(ProgramFolder, UserFolderFollowsXdgConfigHome) {
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", "/home/mirror");
    // A trailing slash on XDG_CONFIG_HOME must not double the separator in the result.
    qputenv("XDG_CONFIG_HOME", "/srv/cfg/");
    EXPECT_EQ(userProgramFolder(), u"/srv/cfg/lyrnex"_s);
    // An empty or relative XDG_CONFIG_HOME is ignored and HOME/.config is used, as when it is
    // unset.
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

// The documents folder as xdg-user-dirs writes it in ~/.config/user-dirs.dirs.
TEST(ProgramFolder, DocumentsFolderFromUserDirs) {
    const QString home = u"/home/mirror"_s;
    struct Case {
        const char* file;
        const char* environment;
        const char* folder;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "", "/home/mirror/Documents"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\r\n",
         "", "/home/mirror/ドキュメント"},
        {"XDG_DOCUMENTS_DIR=\"${HOME}/My \\\"Docs\\\"\"\n", "", "/home/mirror/My \"Docs\""},
        {"  XDG_DOCUMENTS_DIR = '/srv/docs/'  \n", "", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=/data/docs\n", "", "/data/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "", "/home/mirror"},              // switched off: home
        {"XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\n", "", "/b"},  // the last
        {"#XDG_DOCUMENTS_DIR=\"/commented\"\n", "", "/home/mirror/Documents"},
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", "", "/home/mirror/Documents"},
        {"XDG_DOCUMENTS_DIRECTORY=\"/other\"\n", "", "/home/mirror/Documents"},
        {"", "/env/docs", "/env/docs"},  // no file: the environment
        {"XDG_DOCUMENTS_DIR=\"/file\"\n", "/env/docs", "/file"},
        {"", "", "/home/mirror/Documents"},
        {"\xff\xfe garbage = = \"\n", "", "/home/mirror/Documents"},
    };
    // $HOME and ${HOME} are expanded. Escaped quotes, spaces around the key and the equals sign,
    // single quotes, unquoted values, CRLF endings and trailing slashes are accepted. The last
    // assignment wins. Commented, relative, differently named or unparsable lines fall back to
    // home/Documents. Without a line the environment value is used, but a line in the file beats
    // it.
    for (const Case& c : cases)
        EXPECT_EQ(documentsFolderFrom(QByteArray(c.file), home, QString::fromUtf8(c.environment)),
                  QString::fromUtf8(c.folder))
            << c.file;
}

TEST(ProgramFolder, UserFoldersFollowTheXdgVariables) {
    // These four are restored at the end; those that were unset are unset again.
    const QByteArray saved[] = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"),
                                qgetenv("XDG_DATA_HOME"), qgetenv("XDG_DOCUMENTS_DIR")};
    QTemporaryDir dir;
    qputenv("HOME", dir.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    // With XDG_DATA_HOME unset, the data folder is HOME/.local/share/lyrnex.
    EXPECT_EQ(userDataFolder(), dir.filePath(u".local/share/lyrnex"_s));
    // No user-dirs.dirs at all.
    EXPECT_EQ(installedDataFolder(), dir.filePath(u"Documents/LYRNEX"_s));
    QDir().mkpath(dir.filePath(u"cfg"_s));
    QFile f(dir.filePath(u"cfg/user-dirs.dirs"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    f.close();
    // user-dirs.dirs is read from XDG_CONFIG_HOME, so pointing it at cfg makes the line just
    // written take effect.
    qputenv("XDG_CONFIG_HOME", dir.filePath(u"cfg"_s).toUtf8());
    qputenv("XDG_DATA_HOME", "/srv/share");
    EXPECT_EQ(installedDataFolder(), dir.filePath(u"Dokumente/LYRNEX"_s));
    EXPECT_EQ(userDataFolder(), u"/srv/share/lyrnex"_s);
    const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"};
    for (int i = 0; i < 4; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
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
    // Up to two minutes are allowed for the installation.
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
    // The demo: its emulator beside the program, its menu entry, the entry's action.
    EXPECT_TRUE(QFileInfo(prefix + u"/lib/lyrnex/stage_emulator"_s).isExecutable());
    const QByteArray demoEntry = readAll(prefix + u"/share/applications/lyrnex-demo.desktop"_s);
    // Each of these lines must appear both in the demo's own entry and in the main entry.
    for (const char* line : {"\nExec=lyrnex --demo\n", "\nName=Start with the simulated tester\n",
                             "\nName[ja]=シミュレーターで開始\n"}) {
        EXPECT_TRUE(demoEntry.contains(line)) << line;
        EXPECT_TRUE(entry.contains(line)) << line;
    }
    EXPECT_TRUE(QFileInfo(prefix + u"/share/man/man1/lyrnex.1.gz"_s).isFile());

    struct Run {
        QStringList args;
        QString expectedFolder;
    };
    const QString config = dir.filePath(u"config"_s);
    const QString own = dir.filePath(u"own"_s);
    QDir().mkpath(own);
    // Without options, the settings are expected in XDG_CONFIG_HOME/lyrnex; with --program-folder,
    // in the folder given. config is removed first so that each run starts without earlier files.
    for (const Run& run :
         {Run{{}, config + u"/lyrnex"_s}, Run{{u"--program-folder"_s, own}, own}}) {
        QDir(config).removeRecursively();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"XDG_CONFIG_HOME"_s, config);
        env.insert(u"XDG_DOCUMENTS_DIR"_s, dir.filePath(u"docs"_s));
        p.setProcessEnvironment(env);
        p.start(exe, run.args);
        ASSERT_TRUE(p.waitForStarted(10000));
        const QString ini = run.expectedFolder + u"/LYRNEX.ini"_s;
        // The settings file appearing shows that start-up has got that far; SIGTERM must then end
        // the program normally with exit code 0.
        ASSERT_TRUE(waitForFile(ini, 20000)) << qPrintable(ini);
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(
            readAll(ini).endsWith("PN_SETS= 1\r\nSETTLE= 200\r\nSCAN_STEP= 10\r\nSETS= 1\r\n"));
        // No settings file may be written beside the installed executable.
        EXPECT_FALSE(QFileInfo::exists(prefix + u"/bin/LYRNEX.ini"_s));
        // The option keeps the tester's settings out of the user's folder;
        // the user's own preferences (the workspace's layout) are there either way.
        EXPECT_EQ(QFileInfo::exists(config + u"/lyrnex/LYRNEX.ini"_s), run.args.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(config + u"/lyrnex/preferences.ini"_s));
        // The measurement files of the installed program go to the documents
        // (the folder made by the first save); the option keeps the design's
        // empty prefix.
        const QByteArray prefixLine =
            "\r\nEXCEL SHEET=" +
            (run.args.isEmpty() ? dir.filePath(u"docs/LYRNEX/"_s).toUtf8() : "") + "\r\n";
        EXPECT_TRUE(readAll(ini).contains(prefixLine)) << prefixLine.constData();
        // Start-up writes the documents folder into the settings but must not create it.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"docs/LYRNEX"_s)));
    }
}
