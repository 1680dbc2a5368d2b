// Start-up with the port opening asked for in the settings file, against the
// board emulator named in its [PORTS] section.
#include <gtest/gtest.h>

#include "app/registry.h"
#include "core/windows/main_window.h"
#include "core/windows/moter.h"
#include "support/stage_emulator_process.h"
#include "support/startup_fakes.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

// Each test gets its own stage emulator process and start-up rig. SetUp starts the emulator with
// --fast and gives its serial factory to the rig before the events are registered, so every port
// that start-up or a later event opens is the emulator's. A test must write the settings file
// before it calls rig.start().
struct LinkedStartup : ::testing::Test {
    StageEmulatorProcess emu;
    StartupRig rig;

    void SetUp() override {
        ASSERT_TRUE(emu.start({u"--fast"_s}));
        rig.t.ports.serial = emu.serialFactory();
        registerAllEvents(rig.t);
    }
    // Writes test_mode=0 under [EXEC MODE], then the given [MOTOR] lines, each of which must end
    // in \r\n. Then comes one [PORTS] entry mapping the port name to the device path in the local
    // 8-bit encoding.
    void writeIni(const QByteArray& motor, const char* port, const QString& devicePath) {
        rig.writeIni("[EXEC MODE]\r\ntest_mode=0\r\n[MOTOR]\r\n" + motor + "[PORTS]\r\n" + port +
                     "=" + devicePath.toLocal8Bit() + "\r\n");
    }
};

}  // namespace

TEST_F(LinkedStartup, ComOpen_SendsOpeningCommandsAndShowsPortOpened) {
    writeIni("com_open=1\r\nSTCMD1=C5H\r\nSTCMD2=C7L\r\n", "COM1", emu.path());
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.t.st.COM_INIT, 1);
    // STCMD1 and then STCMD2 are sent, in that order, right after the three C0.
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C0C0C0") + "C5H" + "C7L");
    EXPECT_EQ(rig.t.ui[MainWindow::Label27].text, u"COM1ｵｰﾌﾟﾝ:済"_s);
    EXPECT_TRUE(rig.p.op.shown.empty()) << rig.p.op.texts().join(u'|').toStdString();
    // The history starts over after the opening (start-up step 18).
    EXPECT_EQ(rig.t.link.hist_pos, 1);

    // The board holds count 0 as the tester does: the first jog carries its count.
    rig.t.events.fire(MainWindow::XP1P, Event::Click);
    // receivedBytes accumulates over the whole run, so the jog's command appears after the opening
    // bytes.
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C0C0C0") + "C5H" + "C7L" + "C1600FX");
    EXPECT_EQ(emu.state(), u"count=1600 dir=F x=1600 y=0"_s);
}

TEST_F(LinkedStartup, ComOpenOff_NothingSentUntilTheMenuItem) {
    writeIni("COMX=COM2\r\ncom_open=0\r\n", "COM2", emu.path());
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.t.st.COM_INIT, 0);
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
    EXPECT_EQ(rig.t.ui[MainWindow::Label27].text, u"COM2ｵｰﾌﾟﾝ:未"_s);

    ASSERT_TRUE(rig.t.events.fire(MainWindow::com_open_man, Event::Click));
    EXPECT_EQ(emu.receivedBytes(), QByteArray("C0C0C0"));
    EXPECT_EQ(rig.t.ui[MainWindow::Label27].text, u"COM2ｵｰﾌﾟﾝ:済"_s);
}

TEST_F(LinkedStartup, ComOpenToMissingDevice_ShowsMotorSettingsAndStaysUnopened) {
    // The path lies in the rig's own folder and is never created, so the opening fails.
    writeIni("COMX=COM2\r\ncom_open=1\r\n", "COM2", rig.folder() + u"/no-such-tty"_s);
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.t.st.COM_INIT, 0);
    EXPECT_EQ(rig.p.op.texts(), QStringList{u"COM2が使えません"_s});
    EXPECT_TRUE(rig.t.ui[MOTER::window].shown);
    EXPECT_EQ(rig.t.ui[MainWindow::Label27].text, u"COM2ｵｰﾌﾟﾝ:未"_s);
    EXPECT_TRUE(emu.receivedBytes().isEmpty());
}
