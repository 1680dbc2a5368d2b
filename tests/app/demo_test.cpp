/*
 * Tests the demo start. prepareDemoFolder must write a demo folder with its settings under the
 * user's data folder and leave an existing one untouched, and UseDataFolderPrefix and OfferDemo
 * are checked on a Tester with fake ports. The integration tests compare the folder with the one
 * the source tree's script prepares, check that DemoStage links an emulator's terminal into the
 * folder and removes it, and run lyrnex --demo end to end.
 */
#include "app/demo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "core/settings_file.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "support/fakes.h"
#include "support/records_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// A missing or unreadable file reads as an empty array, so the comparison against it fails rather
// than the test stopping.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Polls every 20 ms. Returns true at once if done() already holds, and false once more than ms
// milliseconds have passed.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer e;
    e.start();
    while (!done()) {
        if (e.elapsed() > ms) return false;
        QThread::msleep(20);
    }
    return true;
}

// Sets an environment variable for the life of the object.
struct EnvVar {
    QByteArray name, saved;
    // qgetenv gives a null array for an unset variable; the destructor uses that to unset the
    // variable instead of restoring an empty value.
    EnvVar(const char* n, const QByteArray& value) : name(n), saved(qgetenv(n)) {
        qputenv(n, value);
    }
    ~EnvVar() {
        if (saved.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), saved);
    }
};

}  // namespace

TEST(DemoFolder, PreparedUnderTheUsersDataFolderOnceAndKeptThen) {
    QTemporaryDir dir;
    // With XDG_DATA_HOME in the temporary folder, the demo folder must resolve to
    // share/lyrnex/demo inside it.
    const EnvVar data("XDG_DATA_HOME", dir.filePath(u"share"_s).toUtf8());
    const QString demo = demoProgramFolder();
    EXPECT_EQ(demo, dir.filePath(u"share/lyrnex/demo"_s));

    // An empty string stands for success; on failure a message comes back.
    ASSERT_EQ(prepareDemoFolder(demo), QString());
    EXPECT_TRUE(QFileInfo(demo + u"/data"_s).isDir());
    const QString ini = demo + u"/LYRNEX.ini"_s;
    const SettingsFile s = SettingsFile::load(ini);
    struct Key {
        const char* section;
        const char* key;
        QString value;
    } keys[] = {{"MIRROR", "EXCEL SHEET", demo + u"/data/"_s},
                {"MOTOR", "COMX", u"COM1"_s},
                {"MOTOR", "com_open", u"1"_s},
                {"PORTS", "COM1", demo + u"/stage_controller"_s},
                {"SIMULATOR", "KNIFE", u"emulator"_s},
                {"SIMULATOR", "KNIFE_FILE", u"simulated_knife.txt"_s},
                {"AUTOG", "PNULL", u"1"_s}};
    // value_or("?") makes a missing key fail with a visible value, and the key is streamed so that
    // the failing entry is named.
    for (const Key& k : keys)
        EXPECT_EQ(s.value(QLatin1String(k.section), QLatin1String(k.key)).value_or(u"?"_s), k.value)
            << k.key;
    EXPECT_TRUE(readAll(ini).endsWith("SEEING_MS=200\r\n"));

    // A user's change survives the next start.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("[DISP]\r\ndisp_xy= 1\r\n");
    f.close();
    const QByteArray changed = readAll(ini);
    // A second preparation must leave the appended section in place byte for byte, so an existing
    // settings file is not rewritten.
    ASSERT_EQ(prepareDemoFolder(demo), QString());
    EXPECT_EQ(readAll(ini), changed);
}

TEST(DemoFolder, AFolderThatCannotBeMadeIsNamed) {
    QTemporaryDir dir;
    // A plain file named file makes file/demo impossible to create, and the message returned must
    // name that path.
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(prepareDemoFolder(dir.filePath(u"file/demo"_s)).contains(u"file/demo"_s));
}

TEST(InstalledProgram, EmptyPrefixBecomesTheDataFolder_ATypedOneStays) {
    struct Case {
        QString dataFolder, typed, shown;
    } cases[] = {
        {u"/home/u/Documents/LYRNEX"_s, {}, u"/home/u/Documents/LYRNEX/"_s},
        {u"/home/u/Documents/LYRNEX"_s, u"/mnt/m/M"_s, u"/mnt/m/M"_s},
        {{}, {}, {}},                          // not installed: the design's empty prefix
        {u"/home/u/เอกสาร/LYRNEX"_s, {}, {}},  // not for the settings file
    };
    // Each case starts with a fresh Tester. An empty typed prefix becomes the data folder with a
    // trailing slash, and a typed one stays. No data folder gives an empty prefix, and so does a
    // folder with non-ASCII characters.
    for (const Case& c : cases) {
        FakePorts p;
        Tester t(p.ports());
        t.st.data_folder = c.dataFolder;
        t.ui[MainWindow::DataFilePrefix].text = c.typed;
        t.st.EXCEL_SHEET = c.typed;
        UseDataFolderPrefix(t);
        EXPECT_EQ(t.ui[MainWindow::DataFilePrefix].text, c.shown) << qPrintable(c.dataFolder);
        EXPECT_EQ(t.st.EXCEL_SHEET, c.shown);
    }
}

TEST(InstalledProgram, DemoOffered_YesStartsTheDemoNoStartsNothing) {
    for (bool yes : {true, false}) {
        FakePorts p;
        FakeProgramStarter starter;
        Tester t(p.ports());
        t.ports.starter = &starter;
        // The fake operator answers the one question. Only a yes starts the program, and the
        // program is started once with --demo.
        p.op.answers = {yes};
        EXPECT_EQ(OfferDemo(t, u"/usr/bin/lyrnex"_s), yes);
        ASSERT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kDemoQuestion)});
        ASSERT_EQ(starter.calls.size(), yes ? 1u : 0u);
        if (yes) {
            EXPECT_EQ(starter.calls[0].program, u"/usr/bin/lyrnex"_s);
            EXPECT_EQ(starter.calls[0].args, QStringList{u"--demo"_s});
        }
    }
    // A demo that cannot start says so, and the program goes on.
    FakePorts p;
    FakeProgramStarter starter;
    // With a starter that fails, OfferDemo returns false and two message boxes are shown.
    starter.ok = false;
    Tester t(p.ports());
    t.ports.starter = &starter;
    EXPECT_FALSE(OfferDemo(t, u"/usr/bin/lyrnex"_s));
    EXPECT_EQ(p.op.shown.size(), 2u);
}

LYRNEX_TEST_KIND(integration);

// The folder the C++ prepares is the one scripts/demo_folder.sh prepares from
// the source tree, byte for byte.
TEST(DemoFolder, SameFileAsTheSourceTreesScript) {
    QTemporaryDir dir;
    const QString a = dir.filePath(u"a"_s), b = dir.filePath(u"b"_s);
    ASSERT_EQ(prepareDemoFolder(a), QString());
    QDir().mkpath(b);
    QProcess sh;
    // The script is run with bash on an empty folder b, while the C++ prepared folder a.
    sh.start(u"bash"_s, {QStringLiteral(LYRNEX_TEST_DATA "/../../scripts/demo_folder.sh"), b});
    ASSERT_TRUE(sh.waitForFinished(20000));
    ASSERT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    QByteArray fromScript = readAll(b + u"/LYRNEX.ini"_s);
    // The two files may differ only in the folder paths written into them, so b's path is replaced
    // by a's before the bytes are compared.
    fromScript.replace(b.toUtf8(), a.toUtf8());
    EXPECT_EQ(readAll(a + u"/LYRNEX.ini"_s), fromScript);
}

TEST(DemoStage, EmulatorOnALinkedTerminalEndsWithTheDemo) {
    const QString emulator = findStageEmulator(QStringLiteral(LYRNEX_BINARY_DIR));
    ASSERT_FALSE(emulator.isEmpty()) << "build the stage_emulator target first";
    QTemporaryDir dir;
    ASSERT_EQ(prepareDemoFolder(dir.path()), QString());
    QString terminal;
    {
        // The stage lives in this block so that it is destroyed before the wait below, which
        // checks that the terminal disappears.
        DemoStage stage;
        ASSERT_EQ(stage.start(emulator, dir.path()), QString());
        terminal = stage.terminal();
        EXPECT_TRUE(terminal.startsWith(u"/dev/pts/"_s)) << qPrintable(terminal);
        EXPECT_EQ(QFileInfo(dir.filePath(u"stage_controller"_s)).symLinkTarget(), terminal);
        EXPECT_TRUE(QFileInfo::exists(terminal));
        // The knife's position, published where the simulated camera reads it.
        EXPECT_TRUE(waitFor(
            [&] { return QFileInfo::exists(dir.filePath(u"simulated_knife.txt"_s)); }, 5000));
    }
    // The terminal goes with its emulator.
    EXPECT_TRUE(waitFor([&] { return !QFileInfo::exists(terminal); }, 5000));

    // Starting with an empty emulator path must report an error.
    DemoStage none;
    EXPECT_FALSE(none.start({}, dir.path()).isEmpty());
}

// lyrnex --demo as the desktop entry starts it: the demo folder under the
// user's data folder, the emulator linked there, and the emulator gone when
// LYRNEX ends.
TEST(DemoStage, LyrnexDemoStartsTheEmulatorAndEndsIt) {
    const QString exe = QStringLiteral(LYRNEX_BINARY_DIR "/lyrnex");
    ASSERT_TRUE(QFileInfo::exists(exe)) << "build the lyrnex target first";
    QTemporaryDir dir;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"XDG_DATA_HOME"_s, dir.filePath(u"share"_s));
    p.setProcessEnvironment(env);
    p.start(exe, {u"--demo"_s});
    ASSERT_TRUE(p.waitForStarted(10000));
    const QString demo = dir.filePath(u"share/lyrnex/demo"_s);
    const QString link = demo + u"/stage_controller"_s;
    // The link appears once the program has started the emulator, and its target is then the
    // emulator's terminal.
    ASSERT_TRUE(waitFor([&] { return QFileInfo(link).isSymLink(); }, 20000));
    const QString terminal = QFileInfo(link).symLinkTarget();
    EXPECT_TRUE(QFileInfo::exists(terminal));
    // Start-up is over once the [LYRNEX] section names the program.
    ASSERT_TRUE(waitFor([&] { return readAll(demo + u"/LYRNEX.ini"_s).contains("VER="); }, 20000));
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    // After SIGTERM the program must end with exit code 0, and the emulator's terminal must then
    // disappear.
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(waitFor([&] { return !QFileInfo::exists(terminal); }, 5000));
}
