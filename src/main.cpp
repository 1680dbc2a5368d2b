#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/auto_headless.h"
#include "app/demo.h"
#include "app/registry.h"
#include "app/startup.h"
#include "core/frame_buffer.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "history/exchange_command.h"
#include "platform/clock.h"
#include "platform/end_signals.h"
#include "platform/instance_lock.h"
#include "platform/os_info.h"
#include "platform/process_end.h"
#include "platform/program_folder.h"
#include "platform/program_starter.h"
#include "platform/qt_frame_sources.h"
#include "platform/serial_port.h"
#include "platform/sound_player.h"
#include "platform/v4l2_capture.h"
#include "reduce/reduce_command.h"
#include "session/session_command.h"
#include "sim/simulated_camera.h"
#include "ui/help_menu.h"
#include "ui/jog_keys.h"
#include "ui/language.h"
#include "ui/qt_ports.h"
#include "ui/window_manager.h"

using namespace Qt::StringLiterals;

namespace {

bool hasArgument(int argc, char** argv, const char* arg) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], arg) == 0) return true;
    return false;
}

constexpr const char* kUsage =
    "usage: lyrnex [--program-folder DIR] [--auto | --scan]\n"
    "       lyrnex --demo [--auto]\n"
    "       lyrnex --reduce FILE [--wavelength NM] [--conic K] [--obstruction MM]\n"
    "       lyrnex --reduce FILE --export wft|rz|csv OUT [--wavelength NM] [--conic K]\n"
    "       lyrnex --report FILE [OUT] [--wavelength NM] [--conic K] [--obstruction MM]\n"
    "       lyrnex --help | --version\n";

// Every option of the command line, as --help lists them: a new option is one
// more row.
struct CommandOption {
    const char* name;
    const char* value;  // what follows the option, or ""
    const char* help;   // lines after the first begin with "\n"
};
constexpr CommandOption kOptions[] = {
    {"--program-folder", "DIR", "the folder of LYRNEX.ini, AUTOLOG.TXT and the outside programs"},
    {"--auto", "",
     "one automatic measurement without an operator, then the end;\n"
     "off screen when there is no display; progress on standard error"},
    {"--scan", "",
     "the sweep 全径スキャン the same way: every radius of the\n"
     "horizontal diameter, saved as <prefix>NN_SCAN.TXT"},
    {"--demo", "",
     "the simulated tester: the stage-controller emulator and\n"
     "LYRNEX in the demo folder $XDG_DATA_HOME/lyrnex/demo, prepared\n"
     "at its first use; without a display one automatic run (--auto)"},
    {"--reduce", "FILE",
     "the figure of a measured mirror from a sixtests input or a sweep's\n"
     "file, on standard output; no window, no program folder"},
    {"--export", "wft|rz|csv OUT",
     "with --reduce: the figure as a .wft wavefront map, an r, z text\n"
     "(surface error in nm against radius in mm) or the readings as CSV,\n"
     "written to OUT (never over an existing file)"},
    {"--report", "FILE [OUT]",
     "a one-page PDF report of a session or sixtests file (OUT, or\n"
     "beside FILE); no window, no program folder"},
    {"--wavelength", "NM", "with --reduce: the wavelength in nm (550)"},
    {"--conic", "K", "with --reduce: the target conic constant (the file's, or -1)"},
    {"--obstruction", "MM",
     "with --reduce: the central obstruction's diameter in mm (the file's, or 0)"},
    {"--version", "", "the version, then the end"},
    {"--help", "", "this text, then the end"},
};

void printHelp() {
    std::fputs(kUsage, stdout);
    for (const CommandOption& o : kOptions) {
        std::string head = std::string("  ") + o.name;
        if (*o.value) head += std::string(" ") + o.value;
        std::string help = o.help;
        for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += 1)
            help.insert(at + 1, std::string(24, ' '));
        std::printf("%-22s  %s\n", head.c_str(), help.c_str());
    }
    std::fputs(kHeadlessExitHelp, stdout);
}

// The platform without a screen has no window manager to hand a window's size
// limits to, and says so once per window it shows; nothing the operator of a
// headless run can act on.
QtMessageHandler g_defaultMessages = nullptr;
void headlessMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("propagateSizeHints()"))) return;
    if (g_defaultMessages) g_defaultMessages(type, context, text);
}

void say(const QString& line) {
    std::fprintf(stderr, "lyrnex: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

// Where start-up left the stage port, for the headless run's progress.
void sayPort(const TesterState& s) {
    const QString port = s.COMX + u" ("_s + serialDevicePath(s.COMX, s.ports_map) + u")"_s;
    if (s.test_mode != 0)
        say(u"test mode: nothing is sent to a stage"_s);
    else if (s.COM_INIT == 1)
        say(u"stage port "_s + port + u" open"_s);
    else if (s.com_open == 1)
        say(u"stage port "_s + port + u" could not be opened"_s);
    else
        say(u"stage port "_s + port + u" not opened (com_open is 0)"_s);
}

bool hasDisplay() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* s = std::getenv(v);
        if (s && *s) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The figure of a measurement on disk needs none of the tester: no window,
    // no program folder, no lock.
    if (auto rc = runExchangeCommand(argc, argv)) return *rc;
    if (auto rc = runSessionReduce(argc, argv)) return *rc;
    if (auto rc = runReduceCommand(argc, argv)) return *rc;
    if (hasArgument(argc, argv, "--help") || hasArgument(argc, argv, "-h")) {
        printHelp();
        return 0;
    }
    if (hasArgument(argc, argv, "--version")) {
        std::printf("lyrnex %s\n", lyrnexVersion());
        return 0;
    }
    // First of all, so that an end signal during start-up waits for the
    // program to be ready to write its settings instead of killing it.
    EndSignals::install();
    // --auto: one automatic measurement, then the program ends; without a
    // display its windows are drawn off screen.
    const bool sweep = hasArgument(argc, argv, "--scan");
    // --demo: the simulated tester; without a display it measures once, as
    // scripts/run.sh does.
    const bool demo = hasArgument(argc, argv, "--demo");
    const bool headless = hasArgument(argc, argv, "--auto") || sweep || (demo && !hasDisplay());
    if (headless && !hasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (headless) g_defaultMessages = qInstallMessageHandler(headlessMessages);
    QApplication app(argc, argv);

    // The desktop entry of an installed LYRNEX, so that the desktop shows its icon.
    QGuiApplication::setDesktopFileName(u"lyrnex"_s);
    // The windows' language: the user's choice in the menu, else the locale's.
    if (!headless) lang::install(lang::chosen(userPreferencesFile()));

    QStringList args = QApplication::arguments();
    args.removeAll(u"--auto"_s);
    args.removeAll(u"--scan"_s);
    args.removeAll(u"--demo"_s);
    // The demo's own folder unless the command line names one.
    const bool folderGiven = std::any_of(args.begin(), args.end(), [](const QString& a) {
        return a == u"--program-folder"_s || a.startsWith(u"--program-folder="_s);
    });
    if (demo && !folderGiven) {
        QDir().mkpath(demoProgramFolder());
        args << u"--program-folder"_s << demoProgramFolder();
    }
    // Installed, the executable's folder is not the user's to write: the
    // settings then live in the user's own folder, the measurement files in
    // the user's documents.
    const QString exeDir = QApplication::applicationDirPath();
    const bool installed = isInstalledLocation(exeDir);
    const ProgramFolder folder =
        resolveProgramFolder(args, exeDir, installed ? userProgramFolder() : QString(),
                             installed ? installedDataFolder() : QString());
    if (!folder.error.isEmpty()) {
        std::fprintf(stderr, "lyrnex: %s\n%s", qPrintable(folder.error), kUsage);
        return 2;
    }
    // Outside programs and AUTOLOG.TXT are found in the program folder.
    QDir::setCurrent(folder.path);

    QtOperator windowOp;
    StreamOperator streamOp(stderr);
    Operator& op = headless ? static_cast<Operator&>(streamOp) : windowOp;
    SystemClock clock;
    QtEventPump pump;
    UnameOsQuery os;
    FileInstanceLock lock(folder.path);
    AppProcessEnd end;
    TermiosSerialPortFactory serial;
    V4l2Capture cameras;
    // With a section [SIMULATOR] in the settings file the simulated tester's
    // camera is offered in front of the machine's cameras.
    SimulatedCamera camera(&cameras, &clock);
    QtClipboardPicture clipboard(QSize(FrameBuffer::kWidth, FrameBuffer::kHeight));
    QtScreenSource screen;
    ProcMemoryGauge memory;
    ProcessStarter starter;
    AlsaSoundPlayer sound;
    Ports ports{op, clock, pump, os};
    ports.instance = &lock;
    ports.end = &end;
    ports.serial = &serial;
    ports.camera = &camera;
    ports.clipboard = &clipboard;
    ports.screen = &screen;
    ports.memory = &memory;
    ports.starter = &starter;
    ports.sound = &sound;
    Tester t(ports);
    t.st.program_folder = folder.path;
    t.st.data_folder = folder.dataFolder;
    const bool firstStart = !QFileInfo::exists(folder.path + u"/LYRNEX.ini"_s);
    // The demo's folder is prepared and its stage started before start-up
    // opens the port; not while another LYRNEX holds the folder (start-up
    // refuses then), whose stage it would take away.
    DemoStage demoStage;
    if (demo && !lock.anotherRunning()) {
        QString problem = prepareDemoFolder(folder.path);
        if (problem.isEmpty()) problem = demoStage.start(findStageEmulator(exeDir), folder.path);
        if (!problem.isEmpty()) {
            op.message(u"シミュレーターを開始できません: "_s + problem, Operator::Icon::Error);
            return 1;
        }
        if (headless) say(u"stage emulator on "_s + demoStage.terminal());
    }
    QStringList simulatorProblems;
    const std::optional<SimulatorSettings> simulator =
        setUpSimulator(camera, folder.path, t.st, simulatorProblems);
    registerAllEvents(t);

    WindowManager wm(t);
    registerWindows(wm);
    wm.build(MainWindow::window);
    t.session.choose_file = [&wm](const QString& folder) {
        return QFileDialog::getOpenFileName(wm.window(MainWindow::window), u"セッションを開く"_s,
                                            folder, u"LYRNEX セッション (*.lyrnex.json)"_s);
    };
    t.refreshView = [&wm] { wm.refreshAll(); };
    installJogKeys(t, wm.window(MainWindow::window), [&wm] { wm.refreshAll(); });
    // The other windows dock into the main window, as the user last left them.
    if (!headless) enableWorkspace(wm, userPreferencesFile());

    // An end signal closes the open message boxes at once (start-up shows
    // some), then the main window as its close box does. The window closes
    // only from the main event loop, once start-up is over and the handler
    // that showed a box has returned: ShutDown must not run inside either.
    bool started = false;
    bool endPending = false;
    auto tryEnd = [&] {
        if (!started || !endPending || t.st.shutting_down) return;
        if (QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget()) return;
        // Nobody is there to answer a question about unsaved records: the
        // settings are written and the program ends as its close box ends it.
        ShutDown(t);
        if (QWidget* w = wm.window(MainWindow::window)) w->close();
    };
    EndSignals signals([&](int) {
        endPending = true;
        // The headless run ends after its current step and keeps what it measured.
        if (headless) {
            if (t.st.JIDOUF == 1) t.st.JIDOUF = 0;
            return;
        }
        windowOp.endRequested();
        tryEnd();
    });
    QTimer endRetry;
    endRetry.setInterval(50);
    QObject::connect(&endRetry, &QTimer::timeout, tryEnd);

    if (headless) say(u"starting in "_s + folder.path + u": settings, stage port, camera ..."_s);
    if (!StartUp(t)) return 1;
    if (headless) sayPort(t.st);
    if (folder.userFolder) UseDataFolderPrefix(t);
    wm.refreshAll();
    if (t.quitRequested) return 0;
    // A new user of the installed program with neither camera nor stage is
    // offered the simulated tester.
    if (!headless && !demo &&
        demoWanted(folder.userFolder, firstStart, camera.count(), t.st.COM_INIT == 1) &&
        OfferDemo(t, QApplication::applicationFilePath())) {
        ShutDown(t);
        return 0;
    }
    for (const QString& problem : simulatorProblems) op.message(problem, Operator::Icon::Warning);
    // The simulated mirror's rotation is offered for the next measurement.
    if (simulator && camera.index() == 0)
        t.ui[AUTOG::Rotation].text = QString::number(camera.rotation());
    if (sweep) {
        ScanTruth truth;
        if (simulator && camera.index() == 0)
            truth = [&camera](double rho) -> std::optional<double> {
                const auto m = camera.mirror();
                if (!m) return std::nullopt;
                return sim::nullOffset(*m, rho) + sim::astigmaticDefocusMm(*m);
            };
        return RunScanHeadless(t, stderr, truth, [&endPending] { return endPending; });
    }
    if (headless) {
        // On the simulated tester the table compares each zone with where
        // its null truly lies.
        ZoneTruth truth;
        if (simulator)
            truth = [mirror = simulator->mirror](double r, double r1) -> std::optional<double> {
                return sim::nullDifference(mirror, r, r1);
            };
        // The truth is the null's without drift at the run's start; the
        // simulated null drifts as a real one does, by as much as this.
        std::function<QString()> drift;
        if (simulator && camera.index() == 0 && simulator->timing.driftUmPerMin != 0)
            drift = [&camera, &clock, start = clock.monotonicMs()] {
                const double mm =
                    camera.nullDriftMm(clock.monotonicMs()) - camera.nullDriftMm(start);
                return u"lyrnex: the simulated null drifted %1 mm along Y during the run"_s.arg(
                    mm, 0, 'f', 4);
            };
        return RunAutoHeadless(
            t, stderr, truth, [&endPending] { return endPending; }, drift);
    }
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    started = true;
    endRetry.start();
    const int rc = app.exec();
    wm.saveLayout();
    return rc;
}
