/*
 * Sets up and starts the simulated tester: writes a demo folder's LYRNEX.ini, finds and starts the
 * stage-controller emulator, links its pseudo-terminal to the folder's stage_controller that the
 * settings name as COM1, and offers the demo at a first start. prepareDemoFolder writes the
 * settings only when the folder has none; DemoStage::start then reads [SIMULATOR] from that file
 * to build the emulator's command line, leaving the emulator's defaults where values are missing
 * or unusable. The emulator process is owned by the DemoStage object and is ended in its
 * destructor.
 */
#include "app/demo.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cmath>

#include "core/cp932.h"
#include "core/operator.h"
#include "core/settings_file.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "platform/atomic_file.h"
#include "platform/program_folder.h"
#include "platform/program_starter.h"

using namespace Qt::StringLiterals;

const char* const kDemoQuestion =
    "カメラもステージのポートも見つかりません。\n"
    "シミュレーターのテスター（シミュレーターの鏡とステージ）で LYRNEX を試しますか？\n"
    "（あとからは、メニューの「シミュレーターで開始」か lyrnex --demo で始められます）";

QString demoProgramFolder() { return userDataFolder() + u"/demo"_s; }

QStringList demoSettingsLines(const QString& dir) {
    // The same file as scripts/demo_folder.sh writes; a test compares them.
    return {
        u"[EXEC MODE]"_s,
        u"test_mode= 0"_s,
        u"[MIRROR]"_s,
        u"MIRROR_X= 160"_s,
        u"MIRROR_Y= 120"_s,
        u"MIRROR_R= 150"_s,
        u"M_R2= 200"_s,
        u"inc_zone_p= 10"_s,
        u"max_zone= 140"_s,
        u"n_zone= 10"_s,
        u"FL= 1000"_s,
        u"PARAB= 10000000"_s,
        u"EXCEL SHEET="_s + dir + u"/data/"_s,
        u"[MOTOR]"_s,
        u"PTX= 3"_s,
        u"PTY= 3"_s,
        u"STEPX= 800"_s,
        u"GIAX= 1"_s,
        u"STEPY= 800"_s,
        u"GIAY= 1"_s,
        u"BACKX_SB= 50"_s,
        u"BACKY_SB= 100"_s,
        u"BACKF_SB= 1"_s,
        u"COMX=COM1"_s,
        u"com_open= 1"_s,
        u"[DISP]"_s,
        u"disp_xy= 0"_s,
        u"[FILTER]"_s,
        u"DFCHK= 1"_s,
        u"DFW= 5000000"_s,
        u"[CCD]"_s,
        u"DEV_IDX= 0"_s,
        u"f_stop= 0"_s,
        u"C_stop= 0"_s,
        u"G_CUT_F= 0"_s,
        u"[AUTOG]"_s,
        u"OKERR= 5"_s,
        u"NSAMP= 10"_s,
        u"GOVAL= 3"_s,
        u"GOSIGN= 1"_s,
        u"PNULL= 1"_s,
        u"[PORTS]"_s,
        u"COM1="_s + dir + u"/stage_controller"_s,
        u"[SIMULATOR]"_s,
        u"MIRROR_D=200"_s,
        u"FL=1000"_s,
        u"CONIC=1"_s,
        u"ZONAL=0:0 60:0.006 100:0"_s,
        u"SLIT_W=0.05"_s,
        u"NOISE=2"_s,
        u"DARK=10"_s,
        u"BRIGHT=200"_s,
        u"MIRROR_X=160"_s,
        u"MIRROR_Y=120"_s,
        u"MIRROR_R=150"_s,
        u"SEED=1"_s,
        u"KNIFE=emulator"_s,
        u"KNIFE_FILE=simulated_knife.txt"_s,
        u"ORIGIN_X=0"_s,
        u"ORIGIN_Y=2.15"_s,
        u"BACKLASH_X=0.01"_s,
        u"BACKLASH_Y=0.03"_s,
        u"FPS=30"_s,
        u"LATENCY=1"_s,
        u"RING_UM=3"_s,
        u"RING_MS=150"_s,
        u"DRIFT_UM_MIN=0.5"_s,
        u"SEEING_UM=1"_s,
        u"SEEING_MS=200"_s,
    };
}

QString prepareDemoFolder(const QString& dir) {
    // The folder is cleaned and made absolute because it is written into the settings' EXCEL SHEET
    // and COM1 lines, which must not depend on the working directory.
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    if (!QDir().mkpath(clean + u"/data"_s))
        return u"cannot create the demo folder "_s + clean + u"/data"_s;
    const QString ini = clean + u"/LYRNEX.ini"_s;
    // An existing LYRNEX.ini is left as it is, so a user's changes survive; the data folder is
    // still created.
    if (QFileInfo::exists(ini)) return {};
    // The folder name goes into two settings lines, so it must be encodable in CP932 before the
    // file is written.
    if (!cp932::canEncode(clean))
        return u"the demo folder's name cannot be written in LYRNEX.ini: "_s + clean;
    if (!writeFileAtomically(ini, cp932::encodeLines(demoSettingsLines(clean))))
        return u"cannot write "_s + ini;
    return {};
}

QString findStageEmulator(const QString& executableDir) {
    const QDir dir(executableDir);
    // The installed layout is tried first, then the executable's own folder; the first executable
    // file wins.
    for (const QString& candidate :
         {dir.filePath(u"../lib/lyrnex/stage_emulator"_s), dir.filePath(u"stage_emulator"_s)}) {
        const QFileInfo f(candidate);
        if (f.isFile() && f.isExecutable()) return QDir::cleanPath(f.absoluteFilePath());
    }
    return {};
}

DemoStage::DemoStage() = default;

DemoStage::~DemoStage() {
    // The emulator gets a terminate and up to 2 s to end, then a kill and another 2 s.
    if (!process_ || process_->state() == QProcess::NotRunning) return;
    process_->terminate();
    if (!process_->waitForFinished(2000)) {
        process_->kill();
        process_->waitForFinished(2000);
    }
}

QString DemoStage::start(const QString& emulator, const QString& dir) {
    if (emulator.isEmpty()) return u"the stage-controller emulator stage_emulator is missing"_s;
    const SettingsFile ini = SettingsFile::load(dir + u"/LYRNEX.ini"_s);
    const QString section = u"SIMULATOR"_s;
    QString knife = ini.value(section, u"KNIFE_FILE"_s).value_or(QString());
    // A missing or empty KNIFE_FILE falls back to simulated_knife.txt, resolved inside the demo
    // folder.
    if (knife.isEmpty()) knife = u"simulated_knife.txt"_s;
    QStringList args{u"--die-with-parent"_s, u"--publish"_s, QDir(dir).absoluteFilePath(knife)};
    // The knife where [SIMULATOR] puts it at the origin and the play of the
    // axes; a value that is no number is left to the emulator's default (the
    // simulated camera names it at start-up).
    const struct {
        const char* key;
        const char* option;
        bool signedValue;
    } options[] = {{"ORIGIN_X", "--origin-x", true},
                   {"ORIGIN_Y", "--origin-y", true},
                   {"BACKLASH_X", "--backlash-x", false},
                   {"BACKLASH_Y", "--backlash-y", false}};
    for (const auto& o : options) {
        const auto v = ini.value(section, QLatin1String(o.key));
        bool ok = false;
        const double d = v ? v->toDouble(&ok) : 0.0;
        // Values that are no number, infinite or NaN are skipped, as are negative backlashes;
        // origins may be negative. Writing with 17 significant digits passes the value on
        // unrounded.
        if (ok && std::isfinite(d) && (o.signedValue || d >= 0))
            args << QLatin1String(o.option) << QString::number(d, 'g', 17);
    }

    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A group of its own: Ctrl+C in a terminal reaches LYRNEX alone, which
    // finishes what it does on the stage and then ends the emulator.
    process_->setChildProcessModifier([] { ::setpgid(0, 0); });
    process_->start(emulator, args);
    if (!process_->waitForStarted(5000)) return u"cannot start "_s + emulator;
    // Its first line is its terminal.
    while (!process_->canReadLine()) {
        if (!process_->waitForReadyRead(5000)) return emulator + u" gave no terminal"_s;
    }
    terminal_ = QString::fromLocal8Bit(process_->readLine()).trimmed();
    if (terminal_.isEmpty()) return emulator + u" gave no terminal"_s;
    const QString link = dir + u"/stage_controller"_s;
    // The old link is removed first because QFile::link does not replace an existing file.
    QFile::remove(link);
    if (!QFile::link(terminal_, link)) return u"cannot link "_s + link + u" to "_s + terminal_;
    return {};
}

bool demoWanted(bool installedUserFolder, bool firstStart, int cameras, bool portOpen) {
    // The demo is offered only when all four hold: installed folder, first start, no camera and no
    // open port.
    return installedUserFolder && firstStart && cameras == 0 && !portOpen;
}

bool OfferDemo(Tester& t, const QString& executable) {
    if (!t.ports.op.ask(QString::fromUtf8(kDemoQuestion))) return false;
    // With no starter, or a starter that fails, the operator gets an error and false comes back;
    // true only when the new process was started.
    if (!t.ports.starter || !t.ports.starter->start(executable, {u"--demo"_s}, {})) {
        t.ports.op.message(u"シミュレーターを起動できませんでした: "_s + executable + u" --demo"_s,
                           Operator::Icon::Error);
        return false;
    }
    return true;
}

void UseDataFolderPrefix(Tester& t) {
    Control& prefix = t.ui[MainWindow::DataFilePrefix];
    // The prefix is filled only when the box is empty and a data folder is known, so a prefix the
    // user chose is never overwritten.
    if (!prefix.text.isEmpty() || t.st.data_folder.isEmpty()) return;
    // The trailing slash makes the prefix name files inside the folder rather than beside it.
    const QString folder = QDir::cleanPath(t.st.data_folder) + QLatin1Char('/');
    // A folder the settings file cannot hold would not come back at the next
    // start: the operator types one instead.
    if (!cp932::canEncode(folder)) return;
    prefix.text = folder;
    t.st.EXCEL_SHEET = folder;
}
