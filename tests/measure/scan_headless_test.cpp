// lyrnex --scan: the real program without a display sweeps the simulated
// mirror in test mode (the camera sees the program's own knife position).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/cp932.h"
#include "export/scan_file.h"
#include "session/session_file.h"

LYRNEX_TEST_KIND(integration);

using namespace Qt::StringLiterals;

TEST(HeadlessScan, SweepsTheSimulatedMirrorSavesTheTableAndAgreesWithTheTruth) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir d(dir.path());
    ASSERT_TRUE(d.mkpath(u"data"_s));
    // The origin at the null of the first zone (140 of 150 pixels: 93.33 mm,
    // whose null lies 2.1778 mm beyond the centre's), as an automatic run leaves it.
    const QStringList ini = {u"[EXEC MODE]"_s,
                             u"test_mode= 1"_s,
                             u"[MIRROR]"_s,
                             u"MIRROR_X= 160"_s,
                             u"MIRROR_Y= 120"_s,
                             u"MIRROR_R= 150"_s,
                             u"M_R2= 200"_s,
                             u"max_zone= 140"_s,
                             u"FL= 1000"_s,
                             u"PARAB= 10000000"_s,
                             u"EXCEL SHEET="_s + d.filePath(u"data"_s) + u"/"_s,
                             u"[CCD]"_s,
                             u"DEV_IDX= 0"_s,
                             u"f_stop= 0"_s,
                             u"C_stop= 0"_s,
                             u"G_CUT_F= 0"_s,
                             u"[AUTOG]"_s,
                             u"NSAMP= 2"_s,
                             u"SCAN_STEP= 20"_s,
                             u"[SIMULATOR]"_s,
                             u"ZONAL=0:0 60:0.006 100:0"_s,
                             u"SLIT_W=0.05"_s,
                             u"FPS=0"_s,
                             u"RING_UM=0"_s,
                             u"DRIFT_UM_MIN=0"_s,
                             u"SEEING_UM=0"_s,
                             u"ORIGIN_Y=2.1778"_s,
                             u"ROTATION=90"_s};
    QFile f(d.filePath(u"LYRNEX.ini"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp932::encodeLines(ini));
    f.close();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LYRNEX_BINARY_DIR "/lyrnex"),
            {u"--program-folder"_s, dir.path(), u"--scan"_s});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(u"lyrnex: sweep from knife Y 0.308 mm to -2.321 mm"_s))
        << err.toStdString();

    QFile scan(d.filePath(u"data/01_SCAN.TXT"_s));
    ASSERT_TRUE(scan.open(QIODevice::ReadOnly));
    const auto table = parseScanFile(scan.readAll());
    ASSERT_TRUE(table);
    EXPECT_GE(table->rows.size(), 130u);
    EXPECT_EQ(table->rotation_deg, 90) << "the simulator's rotation is offered";
    EXPECT_EQ(table->step_um, 20);
    // The sweep's session file beside it holds the same table.
    const SessionRead session = readSession(d.filePath(u"data/01.lyrnex.json"_s));
    ASSERT_TRUE(session.ok()) << session.error.toStdString() << err.toStdString();
    ASSERT_EQ(session.session->scans.size(), 1u);
    EXPECT_EQ(session.session->scans[0].rows.size(), table->rows.size());
    EXPECT_EQ(session.session->scans[0].rotation_deg, 90);
    // Each crossing against the simulated null, relative to the 60 mm radius's.
    auto truth = [](double r) {
        const double zonal = r <= 60 ? 0.006 * r / 60 : 0.006 * (100 - r) / 40;
        return r * r / 4000 + zonal;
    };
    const ScanRow* ref = nullptr;
    for (const ScanRow& r : table->rows)
        if (!ref || std::fabs(r.rho_mm - 60) < std::fabs(ref->rho_mm - 60)) ref = &r;
    ASSERT_NE(ref, nullptr);
    for (const ScanRow& r : table->rows) {
        if (r.rho_mm < 20) continue;  // the inner radii cross slowly: their error is larger
        EXPECT_NEAR(r.y_mm - ref->y_mm, truth(r.rho_mm) - truth(ref->rho_mm), 0.004) << r.rho_mm;
    }
}
