// The demo of scripts/run.sh: its program folder, prepared once, and LYRNEX
// starting in it against the emulator and the simulated camera, as run.sh
// starts them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "app/registry.h"
#include "capture/frame_tick.h"
#include "core/windows/main_window.h"
#include "sim/simulated_camera.h"
#include "support/stage_emulator_process.h"
#include "support/startup_fakes.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

namespace {

const QString kScript = QStringLiteral(LYRNEX_TEST_DATA "/../../scripts/demo_folder.sh");

// Runs the preparing script on the folder and returns its trimmed standard output, or "failed" if
// it exits non-zero or does not finish within 20 s; "failed" neither starts with "Prepared" nor is
// empty, so each test's check catches it.
QString prepare(const QString& folder) {
    QProcess p;
    p.start(u"bash"_s, {kScript, folder});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return u"failed"_s;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST(DemoFolder, PreparedOnceThenLeftAsTheUserChangedIt) {
    StartupRig rig;
    EXPECT_TRUE(prepare(rig.folder()).startsWith(u"Prepared"_s)) << "first start";
    QByteArray ini = rig.readIni();
    ASSERT_TRUE(ini.contains("[SIMULATOR]\r\n"));
    EXPECT_TRUE(ini.contains("COM1=" + rig.folder().toLocal8Bit() + "/stage_controller\r\n"));

    // The kind of edits a user makes, a changed value and a section of their own, which the second
    // run must keep byte for byte.
    ini.replace("FL= 1000", "FL= 1250");
    ini += "[MINE]\r\nnote=kept\r\n";
    rig.writeIni(ini);
    // Empty output means the script found the folder already prepared and did nothing.
    EXPECT_EQ(prepare(rig.folder()), QString()) << "second start: nothing to prepare";
    EXPECT_EQ(rig.readIni(), ini);
}

TEST(DemoFolder, LyrnexStartsAsTheDemo) {
    StartupRig rig;
    ASSERT_NE(prepare(rig.folder()), u"failed"_s);
    const QString knifeFile = rig.folder() + u"/simulated_knife.txt"_s;
    StageEmulatorProcess emu;
    ASSERT_TRUE(emu.start({u"--fast"_s, u"--publish"_s, knifeFile, u"--origin-y"_s, u"2.15"_s,
                           u"--backlash-y"_s, u"0.03"_s}));
    // The prepared ini names <folder>/stage_controller as COM1, so this link makes that port reach
    // the emulator.
    ASSERT_TRUE(QFile::link(emu.path(), rig.folder() + u"/stage_controller"_s));

    SimulatedCamera camera(nullptr);
    QStringList problems;
    // Reads the prepared folder; the knife file it finds must be the one the emulator publishes
    // to.
    const auto sim = setUpSimulator(camera, rig.folder(), rig.t.st, problems);
    ASSERT_TRUE(sim);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(sim->knifeFile, knifeFile);
    rig.t.ports.camera = &camera;
    rig.t.ports.serial = emu.serialFactory();
    registerAllEvents(rig.t);
    ASSERT_TRUE(rig.start());
    EXPECT_TRUE(rig.p.op.shown.empty()) << rig.p.op.texts().join(u'|').toStdString();
    EXPECT_EQ(rig.t.st.COM_INIT, 1);
    EXPECT_EQ(rig.t.ui[MainWindow::Combo1].items, QStringList{u"Simulated mirror"_s});

    rig.t.ui[MainWindow::Check1].checked = 1;  // ticked at start by the main window
    // The knife starts short of zone 1's null: its right point is the brighter.
    auto settle = [&] {
        // Thirty frame ticks give the zone values time to follow each knife move.
        for (int i = 0; i < 30; ++i) FrameTick(rig.t);
    };
    settle();
    // Pixel (2, 2) lies outside the mirror, so it shows the dark grey level 10.
    EXPECT_EQ(rig.t.frame.grey(2, 2), 10) << "outside the mirror";
    EXPECT_GT(rig.t.st.lum_fd, 10);
    // Moves the knife 0.1 mm, past zone 1's null, so lum_fd turns from above 10 to below -10.
    ASSERT_TRUE(rig.t.events.fire(MainWindow::YP10, Event::Click));
    settle();
    EXPECT_LT(rig.t.st.lum_fd, -10) << "0.1 mm further it is the left one";
}
