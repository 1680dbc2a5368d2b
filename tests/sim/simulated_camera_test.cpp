/*
 * Tests the simulator's settings reader and the simulated camera. Settings come from INI text
 * through readSimulatorSettings, which gives nothing without a simulator section; otherwise it
 * gives settings in which each malformed key is reported once and keeps its default. The camera is
 * configured with settings and a knife source or knife history. It then either passes frames
 * through from the machine's camera port or renders a shadowgram for the knife's position. The
 * tests drive it through the program's capture device list, its frame tick, and a fake clock that
 * fixes frame rate, latency, ringing and drift. The knife comes from the program's state or from a
 * file published by the stage emulator, which is read only when it is a regular file.
 */
#include "sim/simulated_camera.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <thread>

#include "app/registry.h"
#include "capture/capture_devices.h"
#include "capture/frame_tick.h"
#include "core/settings_file.h"
#include "core/windows/main_window.h"
#include "sim/simulator_settings.h"
#include "support/capture_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// The bytes are parsed as a settings file before the simulator part is read; every refused key
// leaves a line in problems.
std::optional<SimulatorSettings> readIni(const QByteArray& text, QStringList& problems) {
    return readSimulatorSettings(SettingsFile::fromBytes(text), problems);
}

// Defaults with noise off, so rendered pixel values repeat exactly and the light comparisons below
// can use tight bounds.
SimulatorSettings quietSettings() {
    SimulatorSettings s;
    s.look.noise = 0;
    return s;
}

}  // namespace

// A text lacking the section yields no settings. A lower-case section header with no keys is
// accepted and gives the defaults: diameter 200, look radius 150, knife taken from the program.
TEST(SimulatorSettings, OnlyAFileWithTheSectionHasASimulator) {
    QStringList problems;
    EXPECT_FALSE(readIni("[MIRROR]\r\nFL= 1000\r\n", problems));
    const auto bare = readIni("[MIRROR]\r\n[simulator]\r\n", problems);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(bare->mirror.diameter, 200);
    EXPECT_EQ(bare->look.radius, 150);
    EXPECT_EQ(bare->knifeFrom, SimulatorSettings::KnifeFrom::Program);
}

TEST(SimulatorSettings, ValuesReadWithTheirUnits) {
    QStringList problems;
    // ZONAL is a space-separated list of radius:error pairs, so "40:0.003" becomes the second
    // pair. GAIN_LR is read in hundredths: 2 becomes 0.02. The timing keys are absent here, so fps
    // stays 30 and latency 1.
    const auto s = readIni(
        "[SIMULATOR]\r\nMIRROR_D= 150\r\nFL=750.5\r\nCONIC=-0.2\r\nZONAL=0:0 40:0.003 75:0\r\n"
        "SLIT_W=0.02\r\nNOISE=0\r\nDARK=5\r\nBRIGHT=250\r\nMIRROR_X=150\r\nMIRROR_Y=110\r\n"
        "MIRROR_R=120\r\nSEED=42\r\nKNIFE=Emulator\r\nKNIFE_FILE=k.txt\r\nORIGIN_X=0.01\r\n"
        "ORIGIN_Y=-0.5\r\nASTIG=55\r\nASTIG_DEG=30\r\nROTATION=-90\r\nGAIN_LR=2\r\n",
        problems);
    ASSERT_TRUE(s);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(s->mirror.diameter, 150);
    EXPECT_EQ(s->mirror.focalLength, 750.5);
    EXPECT_EQ(s->mirror.conic, -0.2);
    ASSERT_EQ(s->mirror.zonalErrors.size(), 3u);
    EXPECT_EQ(s->mirror.zonalErrors[1], (std::pair<double, double>{40, 0.003}));
    EXPECT_EQ(s->look.slitWidth, 0.02);
    EXPECT_EQ(s->look.noise, 0);
    EXPECT_EQ(s->look.dark, 5);
    EXPECT_EQ(s->look.bright, 250);
    EXPECT_EQ(s->look.centreX, 150);
    EXPECT_EQ(s->look.centreY, 110);
    EXPECT_EQ(s->look.radius, 120);
    EXPECT_EQ(s->look.seed, 42u);
    EXPECT_EQ(s->knifeFrom, SimulatorSettings::KnifeFrom::Emulator);
    EXPECT_EQ(s->knifeFile, u"k.txt"_s);
    EXPECT_EQ(s->originX, 0.01);
    EXPECT_EQ(s->originY, -0.5);
    EXPECT_EQ(s->mirror.astigNm, 55);
    EXPECT_EQ(s->mirror.astigDeg, 30);
    EXPECT_EQ(s->mirror.rotationDeg, -90);
    EXPECT_DOUBLE_EQ(s->look.gainLR, 0.02);
    EXPECT_EQ(s->timing.fps, 30) << "a real camera's timing unless told";
    EXPECT_EQ(s->timing.latency, 1);

    // A text with timing keys only. Zero is accepted for LATENCY, RING_UM and SEEING_MS, and the
    // drift may be negative.
    const auto t = readIni(
        "[SIMULATOR]\r\nFPS=25\r\nLATENCY=0\r\nRING_UM=0\r\nRING_MS=80\r\n"
        "DRIFT_UM_MIN=-0.25\r\nSEEING_UM=0.5\r\nSEEING_MS=0\r\n",
        problems);
    ASSERT_TRUE(t);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(t->timing.fps, 25);
    EXPECT_EQ(t->timing.latency, 0);
    EXPECT_EQ(t->timing.ringUm, 0);
    EXPECT_EQ(t->timing.ringMs, 80);
    EXPECT_EQ(t->timing.driftUmPerMin, -0.25);
    EXPECT_EQ(t->timing.seeingUm, 0.5);
    EXPECT_EQ(t->timing.seeingMs, 0);
}

// Each case puts one bad line ahead of SEED=9. Refused are a comma decimal (CONIC=1,0), a fraction
// where a whole number is read (BRIGHT, LATENCY), ZONAL radii out of order (50 then 40), a value
// overflowing to infinity (1e999), NaN, an empty value, and finite values far outside a tester's
// range (1e300, 1e-300).
TEST(SimulatorSettings, MalformedValueNamedAndItsDefaultKept) {
    const SimulatorSettings defaults;
    struct Case {
        const char* line;
        const char* key;
        std::function<bool(const SimulatorSettings&)> keptDefault;
    } cases[] = {
        {"FL=abc", "FL",
         [&](auto& s) { return s.mirror.focalLength == defaults.mirror.focalLength; }},
        {"FL=-1000", "FL", [&](auto& s) { return s.mirror.focalLength == 1000; }},
        {"MIRROR_D=0", "MIRROR_D", [](auto& s) { return s.mirror.diameter == 200; }},
        {"CONIC=1,0", "CONIC", [](auto& s) { return s.mirror.conic == 1; }},
        {"SLIT_W=", "SLIT_W", [](auto& s) { return s.look.slitWidth == 0.01; }},
        {"DARK=300", "DARK", [](auto& s) { return s.look.dark == 10; }},
        {"BRIGHT=12.5", "BRIGHT", [](auto& s) { return s.look.bright == 200; }},
        {"MIRROR_R=0", "MIRROR_R", [](auto& s) { return s.look.radius == 150; }},
        {"SEED=-3", "SEED", [](auto& s) { return s.look.seed == 1; }},
        {"NOISE=nan", "NOISE", [](auto& s) { return s.look.noise == 2; }},
        {"ZONAL=50:0.01 40:0", "ZONAL", [](auto& s) { return s.mirror.zonalErrors.empty(); }},
        {"KNIFE=camera", "KNIFE",
         [](auto& s) { return s.knifeFrom == SimulatorSettings::KnifeFrom::Program; }},
        {"ORIGIN_Y=1e999", "ORIGIN_Y", [](auto& s) { return s.originY == 0; }},
        {"ASTIG=-5", "ASTIG", [](auto& s) { return s.mirror.astigNm == 0; }},
        {"GAIN_LR=80", "GAIN_LR", [](auto& s) { return s.look.gainLR == 0; }},
        {"ROTATION=400", "ROTATION", [](auto& s) { return s.mirror.rotationDeg == 0; }},
        // Finite but absurd: no tester looks like that.
        {"MIRROR_D=1e300", "MIRROR_D", [](auto& s) { return s.mirror.diameter == 200; }},
        {"MIRROR_D=1e-300", "MIRROR_D", [](auto& s) { return s.mirror.diameter == 200; }},
        {"FL=1e300", "FL", [](auto& s) { return s.mirror.focalLength == 1000; }},
        {"FL=1e-300", "FL", [](auto& s) { return s.mirror.focalLength == 1000; }},
        {"SLIT_W=1e300", "SLIT_W", [](auto& s) { return s.look.slitWidth == 0.01; }},
        {"CONIC=1e300", "CONIC", [](auto& s) { return s.mirror.conic == 1; }},
        {"CONIC=-1e300", "CONIC", [](auto& s) { return s.mirror.conic == 1; }},
        {"ORIGIN_X=1e300", "ORIGIN_X", [](auto& s) { return s.originX == 0; }},
        {"ZONAL=0:0 50:1e300", "ZONAL", [](auto& s) { return s.mirror.zonalErrors.empty(); }},
        {"ZONAL=0:0 1e300:0", "ZONAL", [](auto& s) { return s.mirror.zonalErrors.empty(); }},
        // The camera's timing.
        {"FPS=-1", "FPS", [](auto& s) { return s.timing.fps == 30; }},
        {"LATENCY=2.5", "LATENCY", [](auto& s) { return s.timing.latency == 1; }},
        {"RING_UM=abc", "RING_UM", [](auto& s) { return s.timing.ringUm == 3; }},
        {"RING_MS=1e300", "RING_MS", [](auto& s) { return s.timing.ringMs == 150; }},
        {"DRIFT_UM_MIN=nan", "DRIFT_UM_MIN", [](auto& s) { return s.timing.driftUmPerMin == 0.5; }},
        {"SEEING_UM=-1", "SEEING_UM", [](auto& s) { return s.timing.seeingUm == 1; }},
        {"SEEING_MS=", "SEEING_MS", [](auto& s) { return s.timing.seeingMs == 200; }},
    };
    // For each case the reader must give settings with exactly one problem, that problem must name
    // "[SIMULATOR] KEY=", and the field must keep its default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QStringList problems;
        // SEED=9 follows the bad line, so the seed check shows the reader carries on past a
        // refusal instead of stopping.
        const auto s = readIni(QByteArray("[SIMULATOR]\r\n") + c.line + "\r\nSEED=9\r\n", problems);
        ASSERT_TRUE(s);
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(
            problems[0].contains(QLatin1String("[SIMULATOR] ") + QLatin1String(c.key) + u'='))
            << problems[0].toStdString();
        EXPECT_TRUE(c.keptDefault(*s));
        // In the SEED case the later SEED=9 repeats the same key, yet the expected seed is still
        // the default 1, so the comparison with 9 is skipped there.
        if (QByteArray(c.key) != "SEED")
            EXPECT_EQ(s->look.seed, 9u) << "the keys after it are read";
    }
}

// A refused value of any length is quoted by its first few dozen characters.
TEST(SimulatorSettings, LongRefusedValueQuotedShort) {
    QStringList problems;
    const QByteArray value(5000, '7');
    // A 5000-digit FL is refused, and the one problem line quotes only its opening digits, staying
    // under 150 characters.
    ASSERT_TRUE(readIni("[SIMULATOR]\r\nFL=" + value + "\r\n", problems));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(u"FL=7777777777"_s)) << problems[0].toStdString();
    EXPECT_LT(problems[0].size(), 150) << problems[0].toStdString();
}

// Unconfigured, the wrapper lists only the machine's camera names. Once configured, the simulated
// mirror is offered at index 0 ahead of them, so index 1 selects the machine's first camera.
TEST(SimulatedCamera, OfferedInFrontOfTheMachinesCameras) {
    CaptureFakePorts p;
    p.camera.names = {u"USB Camera"_s};
    SimulatedCamera cam(&p.camera);
    EXPECT_EQ(cam.count(), 1) << "unconfigured: the machine's cameras only";
    EXPECT_EQ(cam.name(0), u"USB Camera"_s);

    TesterState st;
    // This knife source reads a separate TesterState; only listing and selection are checked here.
    cam.configure(quietSettings(), knifeSourceFor(quietSettings(), st));
    Ports ports = p.ports();
    ports.camera = &cam;
    Tester t(ports);
    registerAllEvents(t);
    t.st.dev_idx = 0;
    ListCaptureDevices(t);
    EXPECT_EQ(t.ui[MainWindow::Combo1].items,
              (QStringList{u"Simulated mirror"_s, u"USB Camera"_s}));
    EXPECT_EQ(t.st.dev_idx, 0);
    EXPECT_EQ(cam.frameSize(), QSize(320, 240));

    // Selecting index 1 streams the fake's frame, filled with grey 77.
    t.ui[MainWindow::Combo1].listIndex = 1;
    SelectCaptureDevice(t);
    EXPECT_EQ(t.st.dev_idx, 1);
    p.camera.frame = QImage(320, 240, QImage::Format_RGB32);
    p.camera.frame->fill(qRgb(77, 77, 77));
    EXPECT_EQ(qRed(cam.currentFrame()->image.pixel(160, 120)), 77)
        << "the machine's camera streams";

    // Going back to index 0 stops the machine's camera and shows the rendered image again, whose
    // centre pixel is no longer 77.
    t.ui[MainWindow::Combo1].listIndex = 0;
    SelectCaptureDevice(t);
    EXPECT_EQ(t.st.dev_idx, 0);
    EXPECT_GT(p.camera.stops, 0) << "the machine's camera is let go";
    EXPECT_NE(qRed(cam.currentFrame()->image.pixel(160, 120)), 77);
}

// The program's mirror circle is set to the rendered centre (160, 120) with radius 150, and the
// band to 140 px. The test then steps the program's Y across the zone's null.
TEST(SimulatedCamera, FrameTickSeesTheShadowgramAtTheProgramsKnife) {
    CaptureFakePorts p;
    // No machine camera is given behind the simulation.
    SimulatedCamera cam(nullptr);
    Ports ports = p.ports();
    ports.camera = &cam;
    Tester t(ports);
    registerAllEvents(t);
    SimulatorSettings s = quietSettings();
    s.originY = 0.2;  // the knife stands 0.2 mm beyond the centre of curvature at the origin
    cam.configure(s, knifeSourceFor(s, t.st));
    t.st.f_stop = 0;
    t.st.C_stop = 0;
    t.st.DFW = 10000000;
    Form& m = t.main();
    m[MainWindow::Xmirr].value = 160;
    m[MainWindow::Ymirr].value = 120;
    m[MainWindow::Rad].value = 150;
    m[MainWindow::Check1].checked = 0;
    const int band = 140;
    m[MainWindow::band].value = band;
    // Zone null at N(140 px); the program's Y reads the knife minus 0.2.
    const double n = sim::nullOffset(s.mirror, sim::pixelToMm(s.mirror, s.look, band));
    t.st.POS_Y_MM = n - 0.2 - 0.01;
    FrameTick(t);
    EXPECT_GT(t.st.lum_fr - t.st.lum_fl, 0) << "short of the null: right brighter";
    t.st.POS_Y_MM = n - 0.2 + 0.01;
    FrameTick(t);
    EXPECT_LT(t.st.lum_fr - t.st.lum_fl, 0);
    t.st.POS_Y_MM = n - 0.2;
    FrameTick(t);
    EXPECT_EQ(t.st.lum_fr, t.st.lum_fl);
}

// With KnifeFrom::Emulator and the file absent, the source falls back to the program's model:
// transverse is POS_X_MM plus originX (0.5 + 1 = 1.5), axial is POS_Y_MM (−0.25 with originY 0).
// Once the file holds two numbers, the source gives those instead.
TEST(SimulatedCamera, KnifeFromTheEmulatorsFileElseTheProgram) {
    QTemporaryDir dir;
    SimulatorSettings s = quietSettings();
    s.knifeFrom = SimulatorSettings::KnifeFrom::Emulator;
    s.knifeFile = dir.filePath(u"knife.txt"_s);
    s.originX = 1;
    TesterState st;
    st.POS_X_MM = 0.5;
    st.POS_Y_MM = -0.25;
    const auto source = knifeSourceFor(s, st);
    EXPECT_EQ(source().transverse, 1.5) << "no emulator: the program's model";
    EXPECT_EQ(source().axial, -0.25);

    QFile f(s.knifeFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0.012500 -3.000000\n");
    f.close();
    EXPECT_EQ(source().transverse, 0.0125);
    EXPECT_EQ(source().axial, -3.0);

    // Empty content, one number, a non-number, a comma decimal or three numbers each make
    // readKnifeFile give nothing, and the source returns to the program's 1.5.
    for (const char* bad : {"", "1.0", "1.0 x", "1,5 2", "1 2 3"}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bad);
        f.close();
        EXPECT_FALSE(readKnifeFile(s.knifeFile)) << bad;
        EXPECT_EQ(source().transverse, 1.5) << bad;
    }
}

// A knife file that is a FIFO would hold the frame loop until some writer
// comes: it is not read at all. A writer that comes later shows whether the
// reader waited for it.
TEST(SimulatedCamera, KnifeFileThatIsNoRegularFileIsNotRead) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"knife.fifo"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The writer opens with O_NONBLOCK, which fails on a FIFO with no reader, so it returns
    // quietly when the reader never opened the FIFO.
    std::thread writer([path = QFile::encodeName(fifo)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) return;  // nobody waits for it
        (void)!::write(fd, "1 2\n", 4);
        ::close(fd);
    });
    QElapsedTimer clock;
    clock.start();
    const auto fromFifo = readKnifeFile(fifo);
    const qint64 waited = clock.elapsed();
    writer.join();
    EXPECT_FALSE(fromFifo);
    // The writer waits 1.5 s, so a read that ends within 1 s cannot have waited for it.
    EXPECT_LT(waited, 1000);
    // A directory and a character device are refused the same way.
    EXPECT_FALSE(readKnifeFile(dir.path())) << "a folder";
    EXPECT_FALSE(readKnifeFile(u"/dev/zero"_s)) << "a device";
}

// On the program's clock the simulated camera delivers frames at its rate,
// each LATENCY frames after its exposure ended; asked again before the next
// is due it hands out the same frame, stamped with the end of its exposure.
TEST(SimulatedCamera, FramesAtTheirRateAfterTheirLatency) {
    // The camera takes its time from clock.mono, so frame timing depends only on how far the test
    // moves the clock.
    FakeClock clock;
    SimulatedCamera cam(nullptr, &clock);
    SimulatorSettings s = quietSettings();
    s.timing = CameraTiming::still();
    s.timing.fps = 25;  // 40 ms a frame
    s.timing.latency = 2;
    cam.configure(s, SimulatedCamera::KnifeSource([] { return sim::Knife{}; }));
    const auto first = cam.currentFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(cam.currentFrame()->sequence, first->sequence) << "no new frame yet";
    // With latency 2 at 40 ms a frame, a delivered frame's capture stamp is at least 80 ms before
    // now.
    EXPECT_LE(first->capturedMs, clock.mono - 2 * 40);
    std::set<std::uint64_t> seen{first->sequence};
    qint64 lastCapture = first->capturedMs;
    // Forty 10 ms steps cover 400 ms, which is ten more 40 ms periods; together with the first
    // frame that gives 11 distinct sequences. Capture stamps never go back.
    for (int ms = 0; ms < 400; ms += 10) {
        clock.mono += 10;
        const auto f = cam.currentFrame();
        ASSERT_TRUE(f);
        EXPECT_LE(f->capturedMs, clock.mono - 2 * 40) << "delivered two frames after";
        EXPECT_GE(f->capturedMs, lastCapture);
        lastCapture = f->capturedMs;
        seen.insert(f->sequence);
    }
    EXPECT_EQ(seen.size(), 11u) << "one frame every 40 ms";
}

// The knife as a frame sees it: the exposure integrates its position (here it
// jumps half way through), after a move the stage rings along Y and comes to
// rest, the null drifts. Each effect is seen through the light of one point,
// 100 px right of the centre, where the knife stands at its null.
TEST(SimulatedCamera, ExposureRingingAndDriftMoveWhatTheFrameSees) {
    // Red value at (260, 120), 100 px right of the rendered centre, where y0 puts that zone at
    // null; −1 when no frame is delivered.
    auto light = [](const std::optional<CapturedFrame>& f) {
        return f ? qRed(f->image.pixel(260, 120)) : -1;
    };
    SimulatorSettings s = quietSettings();
    s.look.slitWidth = 0.05;
    s.timing = CameraTiming::still();
    s.timing.latency = 0;
    const double y0 = sim::nullOffset(s.mirror, sim::pixelToMm(s.mirror, s.look, 100));
    FakeClock clock;
    // 1e18 ms keeps the move beyond any time a block reaches until the block sets moveAt itself.
    double moveAt = 1e18;  // the knife moves 0.04 mm away from the mirror then
    // A knife history, unlike a knife source, is asked for a time, so the camera can average the
    // knife over a frame's exposure.
    auto history = [&](double ms) { return sim::Knife{ms < moveAt ? y0 : y0 + 0.04, 0}; };
    {
        // 25 frames a second: the move half way through an exposure shows the mean.
        s.timing.fps = 25;
        SimulatedCamera cam(nullptr, &clock);
        cam.configure(s, SimulatedCamera::KnifeHistory(history));
        const auto f = cam.currentFrame();
        const int before = light(f);
        // The move falls 20 ms into the next 40 ms exposure, so half of it sees y0 and half sees
        // y0 + 0.04. Its light must land within 1 of the mean of the frames before and after, and
        // the 0.04 mm move must change the light by more than 8 for that check to mean something.
        moveAt = static_cast<double>(f->capturedMs) + 20;  // half way through the next
        clock.mono += 40;
        const int half = light(cam.currentFrame());
        clock.mono += 40;
        const int after = light(cam.currentFrame());
        EXPECT_GT(std::abs(after - before), 8);
        EXPECT_NEAR(half, (before + after) / 2.0, 1.0);
    }
    {
        // 100 frames a second; ringing of 40 µm decaying over 100 ms.
        s.timing.fps = 100;
        s.timing.ringUm = 40;
        s.timing.ringMs = 100;
        moveAt = 1e18;
        SimulatedCamera cam(nullptr, &clock);
        cam.configure(s, SimulatedCamera::KnifeHistory(history));
        (void)cam.currentFrame();
        // The move is placed at the current time. Ten 10 ms frames then cover the 100 ms decay, at
        // least one must differ from the value 3 s later by 4 or more, and the next frame must
        // stay within 1 of that rest value.
        moveAt = static_cast<double>(clock.mono);
        std::vector<int> seen;
        for (int i = 0; i < 10; ++i) {
            clock.mono += 10;
            seen.push_back(light(cam.currentFrame()));
        }
        clock.mono += 3000;
        const int rest = light(cam.currentFrame());
        int most = 0;
        for (int v : seen) most = std::max(most, std::abs(v - rest));
        EXPECT_GE(most, 4) << "rings after the move";
        clock.mono += 10;
        EXPECT_LE(std::abs(light(cam.currentFrame()) - rest), 1) << "and comes to rest";
    }
    {
        // Drift: 600 µm a minute, 0.1 mm in 10 s.
        s.timing = CameraTiming::still();
        s.timing.fps = 25;
        s.timing.driftUmPerMin = 600;
        moveAt = 1e18;
        SimulatedCamera cam(nullptr, &clock);
        cam.configure(s, SimulatedCamera::KnifeHistory(history));
        const qint64 start = clock.mono;
        const int rest = light(cam.currentFrame());
        clock.mono += 10000;
        EXPECT_NEAR(cam.nullDriftMm(clock.mono) - cam.nullDriftMm(start), 0.1, 1e-9);
        EXPECT_GT(std::abs(light(cam.currentFrame()) - rest), 10);
    }
}
