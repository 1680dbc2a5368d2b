#include "app/startup.h"

#include <QDir>
#include <QFileInfo>

#include "app/settings.h"
#include "capture/capture_startup.h"
#include "core/numfmt.h"
#include "core/operator.h"
#include "core/settings_file.h"
#include "core/tester.h"
#include "core/windows/accel.h"
#include "core/windows/autog.h"
#include "core/windows/backl.h"
#include "core/windows/cmdsend.h"
#include "core/windows/compgf.h"
#include "core/windows/curpos.h"
#include "core/windows/data.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "core/windows/minmax.h"
#include "core/windows/mirror.h"
#include "core/windows/moter.h"
#include "core/windows/rifrate.h"
#include "core/windows/smooth.h"
#include "core/windows/workinf.h"
#include "core/windows/xymove.h"
#include "core/windows/zonepm.h"
#include "link/link_startup.h"
#include "link/work_info.h"
#include "measure/records.h"
#include "platform/event_pump.h"
#include "platform/instance_lock.h"
#include "platform/os_info.h"
#include "platform/process_end.h"
#include "session/session_journal.h"
#include "session/session_view.h"
#include "stage/drive_geometry.h"
#include "stage/jog.h"
#include "stage/moves.h"
#include "zones/mirror_geometry.h"
#include "zones/null_sign.h"
#include "zones/overlays.h"
#include "zones/zone_table.h"

using namespace Qt::StringLiterals;

namespace {

// The folder "/" is the drive root of this system. An unknown folder would put
// the settings there too, so it is refused the same way.
bool isRootFolder(const QString& folder) {
    return folder.isEmpty() || QDir::cleanPath(folder) == u"/"_s;
}

// The windows ShutDown closes, in its order.
constexpr const WindowDecl* kCloseOrder[] = {
    &MainWindow::window, &WORKINF::window, &DATA::window,   &XYMOVE::window, &ZONEPM::window,
    &compgf::window,     &MOTER::window,   &smooth::window, &MINMAX::window, &MIRROR::window,
    &CMDSEND::window,    &CURPOS::window,  &ACCEL::window,  &BACKL::window,  &graph::window,
    &AUTOG::window,      &rifrate::window};

}  // namespace

void IdentifyOs(Tester& t) {
    TesterState& s = t.st;
    const auto info = t.ports.os.query();
    if (!info) {
        t.app.os_platform.clear();
        t.app.os_build.clear();
        t.app.os_version.clear();
        t.app.os_name = u"Win XXX"_s;
        return;
    }
    t.app.os_platform = info->platform;
    t.app.os_build = info->build;
    t.app.os_version = info->version;
    static const struct {
        const char* build;
        const char* name;
    } names[] = {{"950", "Win95/95a"}, {"1111", "Win95B"},  {"1212", "Win95C"},
                 {"1998", "Win98"},    {"2222", "Win98SE"}, {"3000", "WinMe"},
                 {"1381", "WinNT4"},   {"2195", "Win2000"}, {"2600", "WinXP"}};
    t.app.os_name.clear();
    for (const auto& n : names) {
        if (t.app.os_build == QLatin1String(n.build)) t.app.os_name = QLatin1String(n.name);
    }
    // No build of this system is in that table: the caption names the system
    // by the name it gives itself.
    if (t.app.os_name.isEmpty()) t.app.os_name = info->name;
}

bool StartUp(Tester& t) {
    TesterState& s = t.st;
    Operator& op = t.ports.op;
    Form& m = t.main();
    // No timer ticks before the state is complete (step 25 starts Timer1).
    for (ControlId timer : {MainWindow::Timer1, MainWindow::Timer2, MainWindow::Timer3})
        m[timer].enabled = false;

    // 1-2. Refusals: nothing is read or written in the program folder.
    if (t.ports.instance && t.ports.instance->anotherRunning()) {
        op.message(QString::fromUtf8(kAlreadyRunning));
        return false;
    }
    if (isRootFolder(s.program_folder)) {
        op.message(QString::fromUtf8(kRootRefused));
        return false;
    }

    // 3-4.
    t.app.ini_path = QDir::cleanPath(s.program_folder) + u"/LYRNEX.ini"_s;
    // A new program folder (no settings file yet) gets the precision null on:
    // a new user's first automatic run then meets its accuracy whatever the
    // tolerance. A file that lacks the key keeps it off, as it always was.
    const bool newFolder = !QFileInfo::exists(t.app.ini_path);
    SettingsFile ini = SettingsFile::load(t.app.ini_path);
    s.test_mode = static_cast<std::int16_t>(std::clamp<std::int64_t>(
        ini.readInt(u"EXEC MODE"_s, u"test_mode"_s, 0), INT16_MIN, INT16_MAX));
    if (s.test_mode == 1) op.message(QString::fromUtf8(kStopTalking));

    // 5-7. The LYRNEX section tells whoever reads the file which program and
    // system wrote it last; a failed write is ignored.
    IdentifyOs(t);
    const QString lyrnex = u"LYRNEX"_s;
    ini.writeText(lyrnex, u"OSNM"_s, t.app.os_name);
    ini.writeText(lyrnex, u"OSPlatform"_s, t.app.os_platform);
    ini.writeText(lyrnex, u"OSBuild"_s, t.app.os_build);
    ini.writeText(lyrnex, u"OSVersion"_s, t.app.os_version);
    m.caption = QString::fromUtf8(kCaptionPrefix) + t.app.os_name;
    ini.writeText(lyrnex, u"VER"_s, m.caption);
    ini.save(t.app.ini_path);

    // 8. Shown now, so that messages of the later steps stand over it.
    m.shown = true;
    if (t.refreshView) t.refreshView();

    // 9.
    ReadSettings(t, ini);
    if (newFolder) s.PNULL = 1;

    // 10.
    m[MainWindow::Label25].text = s.f_stop == 1 ? u"CCD:OFF"_s : u"CCD:ON"_s;
    m[MainWindow::Label26].text = s.C_stop == 1 ? u"CB-IN:OFF"_s : u"CB-IN:ON"_s;

    // 11.
    SetupMirrorBars(t);

    // 12. The port is opened at BRATE, read when it opens.
    StartUpLinkReadouts(t);

    // 13.
    MOT_CALC(t);
    G_RES(t);
    StartUpLinkState(t);

    // 14.
    StartUpComStart(t);

    // 15.
    ResetRecordTable(t);
    ResetZoneTable(t);

    // 16.
    m[MainWindow::Text3].text = QString::number(s.kiroku_no);
    // The records of a session that did not end (a crash, a power cut) are
    // offered back.
    OfferJournal(t);

    // 17.
    StartupImageSource(t);

    // 18.
    StartUpCommandHistory(t);

    // 19. Windows named by the settings.
    StartUpWorkInfo(t);
    if (s.disp_xy == 1) XYMOVE_Show(t);
    StartUpZonePm(t);

    // 20.
    s.border_flg = 1;
    s.image_no = 1;
    m[MainWindow::Text2].text = fmt(s.image_no, "00");

    // 21.
    StartupFrameState(t);
    s.kdf_pos = 0;

    // 22.
    ShowFilterControls(t);

    // 23.
    m[MainWindow::Text4].text = u"ft"_s;
    t.ui[CURPOS::Text1].text = QString::number(s.RMEM);

    // 24.
    StartupGrabWindow(t);

    // 25. The frame timer is enabled last of all.
    StartupFrameTimer(t);
    return true;
}

void ShutDown(Tester& t) {
    // The main window's own close, coming after END_PGM, finds the work done.
    if (t.st.shutting_down) return;
    t.st.shutting_down = true;
    // The settings are written from the live mirror, never a reopened session's.
    CloseSessionView(t);

    t.ports.pump.processEvents();
    if (!t.app.ini_path.isEmpty()) WriteSettings(t);
    for (const WindowDecl* w : kCloseOrder) t.ui[*w].shown = false;
    // A window outside that list must not keep the process alive.
    for (Form& f : t.ui.all()) f.shown = false;
    t.quitRequested = true;
    if (t.ports.end) t.ports.end->requestEnd();
}

void registerStartupEvents(Tester& t) {
    // Records not saved anywhere are not lost without a question; answered
    // No, the main window stays open.
    // The question is about the live records, not a reopened session's; let
    // go, they leave no crash journal behind.
    t.events.on(MainWindow::window, Event::Close, [&t] {
        CloseSessionView(t);
        if (!t.st.shutting_down && !RecordsMayBeLost(t, RecordLoss::End)) return;
        if (!t.st.shutting_down) DiscardJournal(t);
        ShutDown(t);
    });
    t.events.on(MainWindow::END_PGM, Event::Click, [&t] {
        if (!t.ports.op.ask(QString::fromUtf8(kEndQuestion))) return;
        CloseSessionView(t);
        if (!RecordsMayBeLost(t, RecordLoss::End)) return;
        DiscardJournal(t);
        ShutDown(t);
    });
    t.events.on(MainWindow::test_mode_chg, Event::Click, [&t] {
        if (t.st.test_mode != 0) {
            t.st.test_mode = 0;
            t.ports.op.message(QString::fromUtf8(kStartTalking));
        } else {
            t.st.test_mode = 1;
            t.ports.op.message(QString::fromUtf8(kStopTalking));
        }
    });
}
