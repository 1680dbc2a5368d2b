#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "core/composite_sum.h"
#include "core/figure_picture.h"
#include "core/graph_picture.h"
#include "core/tester_state.h"

class AutoRunTap;

// The state each subsystem keeps to itself. The Tester holds one of each,
// named after the folder that owns it (t.capture, t.zones, t.link, t.stage,
// t.measure, t.exports, t.graphs, t.reduce, t.session, t.app); only that folder writes it,
// and the window layer reads it for the display. What several subsystems share
// stays in TesterState (t.st). scripts/check_layers.py checks the owners.

// ---- capture/: the frame loop and the frame composite ------------------------
struct CaptureState {
    Profile prof_f1, prof_f2;  // the first and second stage of the profile's filter
    std::int16_t CCount = 0;   // ticks the mouse has been still
    std::int16_t countd = 0;   // ticks left on a saved grab position
    std::int16_t fix_f = 0;    // 1 = the saved position fix_x, fix_y is in use
    std::int16_t fix_x = 0, fix_y = 0;
    std::int16_t cpx = 0, cpy = 0;  // grab position set with the CURPOS scroll bars
    std::int16_t pnt = 0;           // 1 = grab at the scroll bars' position, 0 = at the mouse
    std::int16_t cpfix = 0;         // 1 = grab position fixed, no checks
    struct ScreenPos {
        std::int32_t x = 0, y = 0;
        friend bool operator==(const ScreenPos&, const ScreenPos&) = default;
    };
    ScreenPos grab_pos, prev_pos;  // screen grab of this tick and of the previous one
    std::int32_t rcnt = 0;         // frame ticks since the frame-rate meter was read
    bool in_tick = false;          // a frame tick is running
    // The number its source gave the frame in the frame buffer (a frame
    // delivered again keeps its number).
    std::uint64_t frame_seq = 0;

    std::int16_t cmp_m = 1;      // frames per composite used by the accumulation
    std::int16_t cmp_ms = 1;     // frame count of the last completed composite
    std::int16_t cmp_onoff = 0;  // 1 = the composite runs
    std::int16_t cmp_cnt = 0;    // frames added so far to the composite under way
    CompositeSum cmp_sum;
};

// ---- zones/: the zone markers and the ZONEPM strip chart ---------------------
struct ZoneState {
    std::int16_t zone_xl = 0, zone_xr = 0;      // x of the left and right zone markers
    std::int16_t zone2_flg = 0;                 // 1 = zone markers over the luminance graph
    std::int16_t kdf_prev = 0, kdf_prev_f = 0;  // last plotted differences (plain, filtered)
    QImage kdf_chart;  // ZONEPM's drawing area, drawn every frame whether it shows or not
};

// ---- link/: the exchange with the stage controller ---------------------------
struct LinkState {
    QString RCV_TEXT;  // reply to the last character, trailing blanks removed
    std::int16_t WR_OK = 0, RD_OK = 0;
    std::uint32_t WR_COUNT = 0, RD_COUNT = 0;
    std::array<QString, 18> CMD_HIST{};  // positions 1 to 17; 0 unused
    std::int16_t hist_pos = 1;
    std::array<QString, 16> ECHO_RING{};
    std::int16_t echo_slot = 0;
    bool link_busy = false;  // an exchange or a trial open holds the port
};

// ---- stage/: pulse positions, moves under way, the step-out check ------------
struct StageState {
    std::int32_t POS_X_PLS = 0, POS_Y_PLS = 0;
    std::int32_t PREV_X_PLS = 0, PREV_Y_PLS = 0;  // pulse position before the last move
    // Millimetres per pulse found by MOT_CALC; 0 until it runs (pulseSizeX()
    // and pulseSizeY() give the size in force).
    double MM_PER_PLS_X = 0, MM_PER_PLS_Y = 0;
    // Pulses of a long relative move still to be sent after CMD_TEXT, and
    // their axis: one command carries at most 32767 pulses.
    std::int32_t move_rest = 0;
    char move_rest_axis = 'X';
    bool move_busy = false;  // a complete move is on its way to the controller

    // The step-out check.
    std::int16_t NN = 0;        // amount of each repeated move, thousandths of a mm
    std::int16_t so_dir = 0;    // the repeated move: 1 FX, 2 RX, 3 FY, 4 RY; 0 none
    std::int16_t so_limit = 0;  // repetitions asked for
    std::int16_t so_count = 0;  // repetitions made
    bool so_in_tick = false;    // a Timer3 tick (its move or one of its messages) runs
};

// ---- measure/: the automatic measurement -------------------------------------
struct MeasureState {
    AutoRunTap* auto_tap = nullptr;  // sees each zone a run records
    std::int16_t autog_invalid = 0;  // AUTOG's "設定" found a value it cannot use
};

// ---- export/: image files ------------------------------------------------
struct ExportState {
    std::int16_t save_img_req = 0;  // 1 = save the displayed image at the next analysed frame
};

// ---- graphs/: the knife graph ------------------------------------------------
struct GraphState {
    double ER_SCL = 400;  // error graph scale in pixels per mm; 400 at each load of graph
    GraphPicture graph;   // the graph window's drawing area and its current scale
};

// ---- reduce/: the figure window 面精度 ---------------------------------------
struct ReduceState {
    FigurePicture figure;
};

// ---- session/: session files, the reopened session, the crash journal -------
struct SessionState {
    // The session file this measurement wrote last: written again without a
    // question (forgotten when the records are cleared).
    QString written_path;
    // A reopened session shown in place of the live records, which wait here
    // with the mirror they were measured on until the view is closed.
    bool viewing = false;
    QString viewed_path;
    RecordTable live_records;
    std::vector<ScanTable> live_scans;
    double live_M_R2 = 0, live_FL = 0, live_obstruction_mm = 0;
    std::int32_t live_PARAB = 0;
    QString live_caption, live_data_caption;
    // Records 1 ... journaled are in the crash journal.
    int journaled = 0;
    // Headless: an existing session file is never asked about; the next free
    // number is taken and told here.
    std::function<void(const QString&)> headless_say;
    // Asks for the session file to open, starting in `folder`; the window
    // layer sets it. Empty answer: nothing chosen.
    std::function<QString(const QString& folder)> choose_file;
};

// ---- app/: start-up and the settings file ------------------------------------
struct AppState {
    QString ini_path;  // program folder + "/LYRNEX.ini"
    QString os_name, os_platform, os_build, os_version;
    // The precision null's and SETTLE's keys are written back only once the
    // file held one of them or a value left its default, so that a file that
    // never used them keeps its layout.
    bool pn_keys = false;
};
