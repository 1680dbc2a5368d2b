// The demo of scripts/run.sh: its program folder, prepared once, and LYRNEX
// starting in it against the emulator and the simulated camera, as run.sh
// starts them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "app/registry.h"
#include "capture/frame_tick.h"
#include "sim/simulated_camera.h"
#include "support/stage_emulator_process.h"
#include "support/startup_fakes.h"

namespace {

const QString kScript = QStringLiteral(LYRNEX_TEST_DATA "/../../scripts/demo_folder.sh");

QString prepare(const QString& folder) {
    QProcess p;
    p.start(QStringLiteral("bash"), {kScript, folder});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return QStringLiteral("failed");
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST(DemoFolder, PreparedOnceThenLeftAsTheUserChangedIt) {
    StartupRig rig;
    EXPECT_TRUE(prepare(rig.folder()).startsWith(QStringLiteral("Prepared"))) << "first start";
    QByteArray ini = rig.readIni();
    ASSERT_TRUE(ini.contains("[SIMULATOR]\r\n"));
    EXPECT_TRUE(ini.contains("COM1=" + rig.folder().toLocal8Bit() + "/stage_controller\r\n"));

    ini.replace("FL= 1000", "FL= 1250");
    ini += "[MINE]\r\nnote=kept\r\n";
    rig.writeIni(ini);
    EXPECT_EQ(prepare(rig.folder()), QString()) << "second start: nothing to prepare";
    EXPECT_EQ(rig.readIni(), ini);
}

TEST(DemoFolder, LyrnexStartsAsTheDemo) {
    StartupRig rig;
    ASSERT_NE(prepare(rig.folder()), QStringLiteral("failed"));
    const QString knifeFile = rig.folder() + QStringLiteral("/simulated_knife.txt");
    StageEmulatorProcess emu;
    ASSERT_TRUE(emu.start({QStringLiteral("--fast"), QStringLiteral("--publish"), knifeFile,
                           QStringLiteral("--origin-y"), QStringLiteral("2.15"),
                           QStringLiteral("--backlash-y"), QStringLiteral("0.03")}));
    ASSERT_TRUE(QFile::link(emu.path(), rig.folder() + QStringLiteral("/stage_controller")));

    SimulatedCamera camera(nullptr);
    QStringList problems;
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
    EXPECT_EQ(rig.t.main()["Combo1"].items, QStringList{QStringLiteral("Simulated mirror")});

    rig.t.main()["Check1"].checked = 1;  // ticked at start by the main window
    // The knife starts short of zone 1's null: its right point is the brighter.
    auto settle = [&] {
        for (int i = 0; i < 30; ++i) FrameTick(rig.t);
    };
    settle();
    EXPECT_EQ(rig.t.frame.grey(2, 2), 10) << "outside the mirror";
    EXPECT_GT(rig.t.st.lum_fd, 10);
    ASSERT_TRUE(rig.t.events.fire("MainWindow", "YP10", Event::Click));
    settle();
    EXPECT_LT(rig.t.st.lum_fd, -10) << "0.1 mm further it is the left one";
}
