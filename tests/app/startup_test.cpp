/*
 * Checks the program's start-up and shutdown through StartupRig, without a real tester. It covers
 * the refusals that leave the folder untouched, the per-folder instance lock, how settings and
 * system identification reach the controls, and the ways the program ends. Each test builds its
 * own rig and may write a settings file first. It then calls start() and looks at the tester
 * state, the controls, the texts shown to the operator in rig.p.op and the file written back.
 * Yes/no questions are answered in turn from rig.p.op.answers, and handlers added with t.events.on
 * before start() observe what start-up fires.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/windows/curpos.h"
#include "core/windows/main_window.h"
#include "core/windows/rifrate.h"
#include "core/windows/videoqual.h"
#include "core/windows/workinf.h"
#include "platform/instance_lock.h"
#include "support/startup_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Lists every entry of the folder, hidden ones included, so an empty list shows that nothing at
// all was created there, not even a dot-file.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(StartUp, AnotherInstance_RefusedWithoutTouchingTheFolder) {
    StartupRig rig;
    // Makes the rig's lock report another running instance. start() then returns false after the
    // single message, before the settings file or anything else is written.
    rig.lock.running = true;
    EXPECT_FALSE(rig.start());
    EXPECT_EQ(rig.p.op.texts(), QStringList{u" すでに起動されてます。"_s});
    EXPECT_TRUE(filesIn(rig.folder()).isEmpty());
    EXPECT_FALSE(rig.t.main().shown);
}

TEST(StartUp, RootFolder_RefusedWithoutWritingThere) {
    StartupRig rig;
    rig.t.st.program_folder = u"/"_s;
    // A settings file may already stand in / on the machine, so only its presence before and after
    // start() is compared.
    const bool existed = QFileInfo::exists(u"/LYRNEX.ini"_s);
    EXPECT_FALSE(rig.start());
    EXPECT_EQ(rig.p.op.texts(),
              QStringList{u"ＬＹＲＮＥＸは，ルートディレクトリでは使用できません。"
                          "フォルダの配下で使用してください。"_s});
    EXPECT_EQ(QFileInfo::exists(u"/LYRNEX.ini"_s), existed);
    EXPECT_FALSE(rig.t.main().shown);
}

TEST(StartUp, FileInstanceLock_SecondHolderOfTheSameFolderSeesTheFirst) {
    QTemporaryDir a, b;
    // first is built before second on the same folder, so only second sees another holder. other,
    // on a different folder, is unaffected, and no lock puts a file into the folder it guards.
    FileInstanceLock first(a.path()), second(a.path()), other(b.path());
    EXPECT_FALSE(first.anotherRunning());
    EXPECT_TRUE(second.anotherRunning());
    EXPECT_FALSE(other.anotherRunning());
    EXPECT_TRUE(filesIn(a.path()).isEmpty());
}

// The lock belongs to the folder itself: another spelling of its path (a
// symbolic link) or another runtime folder in the environment finds it taken.
TEST(StartUp, FileInstanceLock_SameFolderBySymlinkOrOtherRuntimeFolder_SeesTheFirst) {
    QTemporaryDir a, links, runA, runB;
    const QString viaLink = links.filePath(u"prog"_s);
    ASSERT_TRUE(QFile::link(a.path(), viaLink));
    // qputenv changes the whole process environment, so the old value is put back after the loop
    // for the tests that follow.
    const QByteArray savedRun = qgetenv("XDG_RUNTIME_DIR");
    struct Case {
        const char* what;
        QString secondPath;
        QString secondRuntime;
    } cases[] = {{"symbolic link", viaLink, runA.path()},
                 {"other runtime folder", a.path(), runB.path()},
                 {"trailing separator", a.path() + u"/"_s, runA.path()}};
    // first and second leave scope at the end of each pass, and the next pass's first expects to
    // find the folder free again.
    for (const auto& c : cases) {
        qputenv("XDG_RUNTIME_DIR", runA.path().toUtf8());
        FileInstanceLock first(a.path());
        EXPECT_FALSE(first.anotherRunning()) << c.what;
        qputenv("XDG_RUNTIME_DIR", c.secondRuntime.toUtf8());
        FileInstanceLock second(c.secondPath);
        EXPECT_TRUE(second.anotherRunning()) << c.what;
    }
    qputenv("XDG_RUNTIME_DIR", savedRun);
    // Nothing is left in the program folder or the runtime folders.
    EXPECT_EQ(filesIn(a.path()), QStringList{});
    EXPECT_EQ(filesIn(runA.path()), QStringList{});
    EXPECT_EQ(filesIn(runB.path()), QStringList{});
}

// The second case writes the section and key in other letter cases and they are still read. Only
// mode 1 shows a message, and with no file the mode is 0.
TEST(StartUp, TestMode_OneWarnsOtherValuesAreSilent) {
    const struct {
        const char* file;
        int mode;
        QStringList messages;
    } cases[] = {{"[EXEC MODE]\r\ntest_mode=1\r\n", 1, {u" テスターと通信を中止します。"_s}},
                 {"[exec mode]\r\nTEST_MODE=2\r\n", 2, {}},
                 {"", 0, {}}};
    for (const auto& c : cases) {
        StartupRig rig;
        rig.writeIni(c.file);
        ASSERT_TRUE(rig.start());
        EXPECT_EQ(rig.t.st.test_mode, c.mode);
        EXPECT_EQ(rig.p.op.texts(), c.messages);
    }
}

TEST(StartUp, OsIdentification_NamesTheCaptionAndTheLyrnexSection) {
    const struct {
        // An absent OsInfo makes the caption and OSNM fall back to Win XXX, and the other three
        // keys are written empty. The fields go in the order platform, build, version, name, as
        // the expected OSPlatform, OSBuild, OSVersion and OSNM lines show.
        std::optional<OsInfo> info;
        const char* caption;
        const char* section;
    } cases[] = {
        // No build of this system is in the table of names: its own name.
        {OsInfo{u"Linux"_s, u"6.1.0"_s, u"#1 SMP"_s, u"Debian GNU/Linux 12 (bookworm)"_s},
         "LYRNEX  Ver 2.8M7   OS:Debian GNU/Linux 12 (bookworm)",
         "[LYRNEX]\r\nOSNM=Debian GNU/Linux 12 (bookworm)\r\nOSPlatform=Linux\r\n"
         "OSBuild=6.1.0\r\nOSVersion=#1 SMP\r\n"
         "VER=LYRNEX  Ver 2.8M7   OS:Debian GNU/Linux 12 (bookworm)\r\n"},
        {OsInfo{u"2"_s, u"2600"_s, u"5"_s, u"Windows"_s}, "LYRNEX  Ver 2.8M7   OS:WinXP",
         "[LYRNEX]\r\nOSNM=WinXP\r\nOSPlatform=2\r\nOSBuild=2600\r\nOSVersion=5\r\n"
         "VER=LYRNEX  Ver 2.8M7   OS:WinXP\r\n"},
        {std::nullopt, "LYRNEX  Ver 2.8M7   OS:Win XXX",
         "[LYRNEX]\r\nOSNM=Win XXX\r\nOSPlatform=\r\nOSBuild=\r\nOSVersion=\r\n"
         "VER=LYRNEX  Ver 2.8M7   OS:Win XXX\r\n"},
    };
    for (const auto& c : cases) {
        StartupRig rig;
        rig.p.os.info = c.info;
        ASSERT_TRUE(rig.start());
        EXPECT_EQ(rig.t.main().caption, QString::fromUtf8(c.caption));
        // Written at start-up, before anything else.
        EXPECT_EQ(rig.readIni(), QByteArray(c.section));
    }
}

TEST(StartUp, MirrorBars_ChangeHandlersSeeTheSettingsAndNoRunningTimer) {
    StartupRig rig;
    rig.writeIni("[MIRROR]\r\nMIRROR_R=100\r\nmax_zone=130\r\n[DISP]\r\nrf_rate=80\r\n");
    // Records the max_zone and the state of Timer1 each time Rad's Change handler runs during
    // start().
    struct Seen {
        int max_zone;
        bool timer;
        int interval;
    };
    std::vector<Seen> radSeen;
    std::vector<int> bandValues;
    Tester& t = rig.t;
    t.events.on(MainWindow::Rad, Event::Change, [&] {
        radSeen.push_back(
            {t.st.max_zone, t.ui[MainWindow::Timer1].enabled, t.ui[MainWindow::Timer1].value});
    });
    t.events.on(MainWindow::band, Event::Change,
                [&] { bandValues.push_back(t.ui[MainWindow::band].value); });
    ASSERT_TRUE(rig.start());

    // Rad changes once during start-up. At that point max_zone (130) is already read and Timer1
    // already holds rf_rate (80), but the timer is not yet running; it is enabled only afterwards,
    // as the last checks show.
    ASSERT_EQ(radSeen.size(), 1u);
    EXPECT_EQ(radSeen[0].max_zone, 130);
    EXPECT_FALSE(radSeen[0].timer);
    EXPECT_EQ(radSeen[0].interval, 80);
    // band first follows Rad, then its maximum widens to max_zone and it takes it.
    EXPECT_EQ(bandValues, (std::vector<int>{100, 130}));
    EXPECT_EQ(t.ui[MainWindow::band].max, 130);
    EXPECT_EQ(t.ui[MainWindow::band].value, 130);
    EXPECT_EQ(t.st.pos_zone_p, 130);
    EXPECT_EQ(t.ui[MainWindow::Timer1].value, 80);
    EXPECT_TRUE(t.ui[MainWindow::Timer1].enabled);
}

// With no settings file, band's maximum stays at 150, the default radius that also appears as
// M_R_P below. Its value, 140, lies inside that maximum.
TEST(StartUp, MaxZoneWithinMirror_BandKeepsRadiusAsMaximum) {
    StartupRig rig;
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.t.ui[MainWindow::band].max, 150);
    EXPECT_EQ(rig.t.ui[MainWindow::band].value, 140);
}

TEST(StartUp, Defaults_PutTheMainWindowInItsInitialState) {
    StartupRig rig;
    ASSERT_TRUE(rig.start());
    Form& m = rig.t.main();
    const TesterState& s = rig.t.st;
    EXPECT_TRUE(m.shown);
    EXPECT_EQ(m[MainWindow::Label25].text, u"CCD:OFF"_s);
    EXPECT_EQ(m[MainWindow::Label26].text, u"CB-IN:ON"_s);
    EXPECT_EQ(m[MainWindow::Label27].text, u"COM1ｵｰﾌﾟﾝ:未"_s);
    EXPECT_EQ(m[MainWindow::Label45].text, QString());
    EXPECT_EQ(m[MainWindow::Text1].text, QString());
    EXPECT_EQ(m[MainWindow::Text2].text, u"01"_s);
    EXPECT_EQ(m[MainWindow::Text3].text, u"1"_s);
    EXPECT_EQ(m[MainWindow::Text4].text, u"ft"_s);
    EXPECT_EQ(m[MainWindow::Text9].text, u"0.02"_s);
    EXPECT_EQ(m[MainWindow::Text10].text, u"30"_s);
    EXPECT_EQ(m[MainWindow::Check2].checked, 0);
    EXPECT_EQ(m[MainWindow::Check3].checked, 0);
    // Text9 and the three labels start hidden, while Combo1 starts visible.
    for (ControlId hidden :
         {MainWindow::Text9, MainWindow::Label28, MainWindow::Label29, MainWindow::Label30})
        EXPECT_FALSE(m[hidden].visible) << hidden.name();
    EXPECT_TRUE(m[MainWindow::Combo1].visible);
    EXPECT_EQ(m[MainWindow::Label33].text, u"off"_s);
    EXPECT_FALSE(m[MainWindow::Timer2].enabled);
    EXPECT_FALSE(m[MainWindow::Timer3].enabled);
    EXPECT_EQ(rig.t.ui[CURPOS::Text1].text, u"1024"_s);
    EXPECT_EQ(rig.t.ui[CURPOS::Text2].text, u"5"_s);
    EXPECT_EQ(rig.t.ui[WORKINF::Label2].text, u"送受信の情報"_s);
    EXPECT_EQ(s.pos_zone, 1);
    EXPECT_EQ(s.image_no, 1);
    EXPECT_EQ(s.border_flg, 1);
    EXPECT_EQ(s.M_R_P, 150.0);
    EXPECT_EQ(mirrorRadiusMm(s), 100.0);
}

TEST(StartUp, SettingsWithSideEffects_ShowInTheirControls) {
    StartupRig rig;
    rig.writeIni(
        "[MOTOR]\r\nBACKF_SB=1\r\nCOMX=COM3\r\n[CCD]\r\nf_stop=0\r\nC_stop=1\r\nG_CUT_F=1\r\n"
        "RMEM=2048\r\n[DISP]\r\ndisp_cmax=9\r\n[FILTER]\r\nDFCHK=1\r\nDFW=123456\r\n"
        "[AUTOG]\r\nGOVAL=-4\r\nGOSIGN=1\r\n[MIRROR]\r\nkiroku_no=12\r\n");
    ASSERT_TRUE(rig.start());
    Form& m = rig.t.main();
    EXPECT_EQ(m[MainWindow::Label45].text, u"一方向位置決めあり"_s);
    EXPECT_EQ(m[MainWindow::Label25].text, u"CCD:ON"_s);
    EXPECT_EQ(m[MainWindow::Label26].text, u"CB-IN:OFF"_s);
    EXPECT_EQ(m[MainWindow::Label27].text, u"COM3ｵｰﾌﾟﾝ:未"_s);
    // DFW is divided by 10000000, so 123456 gives 0.0123456, which Text9 shows in its shortest
    // form. The default 200000 gives the 0.02 seen above.
    EXPECT_EQ(filterCoefficient(rig.t.st), 0.0123456);
    EXPECT_EQ(m[MainWindow::Text9].text, u"0.0123456"_s);
    EXPECT_TRUE(m[MainWindow::Text9].visible);
    EXPECT_EQ(m[MainWindow::Check3].checked, 1);
    EXPECT_EQ(m[MainWindow::Text10].text, u"-4"_s);
    EXPECT_EQ(m[MainWindow::Check2].checked, 1);
    EXPECT_EQ(m[MainWindow::Text3].text, u"12"_s);
    // These controls, visible by default, are hidden by the settings written above.
    for (ControlId hidden : {MainWindow::Combo1, MainWindow::Label25, MainWindow::Label26})
        EXPECT_FALSE(m[hidden].visible) << hidden.name();
    EXPECT_FALSE(rig.t.ui[rifrate::Label3].visible);
    EXPECT_FALSE(rig.t.ui[rifrate::Text2].visible);
    EXPECT_EQ(rig.t.ui[CURPOS::Text1].text, u"2048"_s);
    EXPECT_EQ(rig.t.ui[CURPOS::Text2].text, u"9"_s);
    EXPECT_EQ(rig.t.ui[CURPOS::Label7].text, u"マウス"_s);
}

TEST(StartUp, EndPgmNo_KeepsRunningAndWritesNothing) {
    StartupRig rig;
    ASSERT_TRUE(rig.start());
    const QByteArray before = rig.readIni();
    // The single answer says no to the end confirmation. The settings file must then stay byte for
    // byte as start-up left it, and no end is requested.
    rig.p.op.answers = {false};
    rig.t.events.fire(MainWindow::END_PGM, Event::Click);
    EXPECT_EQ(rig.p.op.texts(), QStringList{u"        終了してもいいですか？ "_s});
    EXPECT_EQ(rig.readIni(), before);
    EXPECT_TRUE(rig.t.main().shown);
    EXPECT_EQ(rig.end.requests, 0);
}

TEST(StartUp, EndPgmYes_WritesOnceClosesEveryWindowAndEnds) {
    StartupRig rig;
    ASSERT_TRUE(rig.start());
    rig.t.ui[WORKINF::window].shown = true;
    rig.t.ui[VIDEOQUAL::window].shown = true;  // not in the close order
    rig.p.op.answers = {true};
    rig.t.events.fire(MainWindow::END_PGM, Event::Click);
    EXPECT_TRUE(rig.readIni().contains("[AUTOG]"));
    // Every form ends hidden, whether or not it is in the close order.
    for (const Form& f : rig.t.ui.all()) EXPECT_FALSE(f.shown) << f.name();
    EXPECT_EQ(rig.end.requests, 1);

    // The main window's own close that follows does not write again.
    QFile::remove(rig.ini());
    // The settings file was removed just before, so its absence after this Close shows that the
    // window's own close did not run the shutdown a second time.
    rig.t.events.fire(MainWindow::window, Event::Close);
    EXPECT_FALSE(QFileInfo::exists(rig.ini()));
    EXPECT_EQ(rig.end.requests, 1);
}

TEST(StartUp, CloseBox_ShutsDownWithoutAsking) {
    StartupRig rig;
    ASSERT_TRUE(rig.start());
    // Unlike END_PGM, the window's Close asks nothing. It still writes the file, with GOSIGN= 0 as
    // one of its keys, and requests the program's end.
    rig.t.events.fire(MainWindow::window, Event::Close);
    EXPECT_TRUE(rig.p.op.shown.empty());
    EXPECT_TRUE(rig.readIni().contains("GOSIGN= 0"));
    EXPECT_TRUE(rig.t.quitRequested);
}

TEST(StartUp, TestModeChg_TogglesWithItsMessages) {
    StartupRig rig;
    rig.writeIni("[EXEC MODE]\r\ntest_mode=2\r\n");
    ASSERT_TRUE(rig.start());
    // The toggle goes from 2 to 0, then from 0 to 1, and each step shows its message in the order
    // checked below.
    rig.t.events.fire(MainWindow::test_mode_chg, Event::Click);
    EXPECT_EQ(rig.t.st.test_mode, 0);
    rig.t.events.fire(MainWindow::test_mode_chg, Event::Click);
    EXPECT_EQ(rig.t.st.test_mode, 1);
    EXPECT_EQ(rig.p.op.texts(), (QStringList{u" テスターと通信する状態に変更します。"_s,
                                             u" テスターと通信を中止します。"_s}));
    // test_mode changed during the run is not written back: the file keeps the [EXEC MODE] line it
    // was given, with 2.
    ShutDown(rig.t);
    EXPECT_TRUE(rig.readIni().contains("[EXEC MODE]\r\ntest_mode=2\r\n"));
}
