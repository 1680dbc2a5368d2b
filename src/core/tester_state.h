#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "core/composite_sum.h"
#include "core/figure_picture.h"
#include "core/graph_picture.h"
#include "core/record_table.h"

// A profile along the mirror's horizontal diameter, indexed by the offset from
// the mirror centre, -170 ... +170.
class Profile {
public:
    static constexpr int kReach = 170;
    double& operator[](int i) { return v_[static_cast<std::size_t>(i + kReach)]; }
    double operator[](int i) const { return v_[static_cast<std::size_t>(i + kReach)]; }
    void fill(double x) { v_.fill(x); }

private:
    std::array<double, 2 * kReach + 1> v_{};
};

// The whole state of the tester for the life of the process. Members that hold
// settings carry the names of their keys in LYRNEX.ini; flags are 1 = on, 0 = off.
// Each subsystem keeps its own members in its own block below.
struct TesterState {
    TesterState();

    // ---- start-up and shutdown -------------------------------------------
    QString ini_path;  // program folder + "/LYRNEX.ini"
    QString program_folder;
    std::int16_t test_mode = 0;  // 0 = talk to the stage controller
    QString os_name, os_platform, os_build, os_version;
    std::int16_t image_no = 1;
    bool shutting_down = false;  // ShutDown has begun: it never runs twice

    // ---- settings ----------------------------------------------------------
    // Their keys, defaults and limits live in the settings table
    // (core/settings_table.cpp); a new TesterState starts from those defaults.

    // ---- settings: MIRROR ------------------------------------------------
    std::int16_t kiroku_no{};
    std::int16_t SIXTESTS_K{};
    std::int16_t MIRROR_X{};
    std::int16_t MIRROR_Y{};
    std::int16_t MIRROR_R{};
    double M_R2{};
    std::int16_t inc_zone_p{};
    std::int16_t max_zone{};
    std::int16_t n_zone{};
    double FL{};
    std::int32_t PARAB{};
    QString EXCEL_SHEET;  // the data-file prefix, shown in Text1

    // ---- settings: MOTOR -------------------------------------------------
    std::int16_t PTX{}, PTY{};
    std::int16_t STEPX{}, GIAX{}, STEPMINX{}, STEPY{}, GIAY{};
    std::int16_t MSPEED_X{}, LSPEED_X{}, MSPEED_Y{}, LSPEED_Y{};
    std::int16_t ST_SP{}, BRAK{}, XOFF{}, WReset{};
    std::int16_t BACKX_SB{}, BACKY_SB{}, BACKF_SB{};
    std::int32_t BRATE{};
    std::int16_t com_open{};
    QString COMX{};
    QString acctb;  // key ACCEL
    QString STCMD1, STCMD2;

    // ---- settings: CCD ---------------------------------------------------
    std::int16_t dev_idx{};  // key DEV_IDX
    std::int16_t f_stop{}, C_stop{}, G_CUT_F{};
    std::int32_t RMEM{};
    std::int16_t gc_n{}, cj_n{}, dot_s{}, cmp_k{};

    // ---- settings: DISP --------------------------------------------------
    std::int16_t WORK_INF_FLG{}, disp_xy{}, disp_kdf{}, disp_gxy{};
    std::int16_t cmax{};  // key disp_cmax
    std::int16_t max_err{}, rf_rate{}, pv_rate{};

    // ---- settings: FILTER ------------------------------------------------
    std::int16_t DFCHK{};
    std::int32_t DFW{};
    double df_coef = 0;  // DFW / 10 000 000, set with DFW

    // ---- settings: AUTOG -------------------------------------------------
    std::int16_t LV1{}, LV2{}, LV3{}, OKERR{}, NSAMP{}, XU{};
    std::int16_t OBY{}, OBX{}, JIGEN{};
    std::int16_t auto_bz{}, auto_sd{};  // keys bz, sd
    std::int16_t GOVAL{}, GOSIGN{};
    QString NM_SOUND, ST_SOUND, EN_SOUND;  // keys SOUND, STSOUND, ENSOUND
    // The precision null: on or off, readings per side of the null, their
    // spacing in 1/1000 mm, the sets of readings (keys PNULL, PN_SIDE,
    // PN_PITCH, PN_SETS). The keys are written back only once a file held
    // them or a value left its default, so a file that never used them keeps
    // its layout.
    std::int16_t PNULL{}, PN_SIDE{}, PN_PITCH{}, PN_SETS{};
    bool pn_keys = false;
    // Milliseconds the stage is left to come to rest after a move before the
    // frames of a reading are exposed (key SETTLE; written like the
    // precision null's keys).
    std::int16_t SETTLE{};

    // ---- frame loop ------------------------------------------------------
    Profile prof_raw, prof_f1, prof_f2, prof_flt;
    double lum_c = 0, lum_l = 0, lum_r = 0;     // unfiltered centre, left, right
    double lum_fc = 0, lum_fl = 0, lum_fr = 0;  // filtered
    std::int16_t grab_interval = 50;  // tick interval while grabbing the screen, from rf_rate
    std::int16_t CCount = 0;          // ticks the mouse has been still
    std::int16_t countd = 0;          // ticks left on a saved grab position
    std::int16_t fix_f = 0;           // 1 = the saved position fix_x, fix_y is in use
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
    std::int16_t KIDOGF = 0;       // 1 = simulated profile instead of the camera's
    std::int16_t JIDOUF = 0;       // 1 = automatic measurement running
    bool in_tick = false;          // a frame tick is running
    // The frame in the frame buffer: its number from its source (a frame
    // delivered again keeps its number), the monotonic time of its capture in
    // ms (-1 when its source does not say), and whether the last tick brought
    // a frame not seen before.
    std::uint64_t frame_seq = 0;
    qint64 frame_ms = -1;
    bool frame_new = false;

    // ---- frame composite and image files ---------------------------------
    std::int16_t cmp_m = 1;      // frames per composite used by the accumulation
    std::int16_t cmp_ms = 1;     // frame count of the last completed composite
    std::int16_t cmp_onoff = 0;  // 1 = the composite runs
    std::int16_t cmp_st = 0;     // 1 = a composite was completed since the last start or reset
    std::int16_t cmp_cnt = 0;    // frames added so far to the composite under way
    CompositeSum cmp_sum;
    // The last completed composite, kept apart from cmp_sum: in continuous mode
    // the next tick already starts a new sum, and a save or a repaint between
    // ticks must still show the composite that was completed.
    GreyPicture cmp_last;
    QImage cmp_picture;             // compgf's Picture1; null until painted, lost on close
    std::int16_t save_img_req = 0;  // 1 = save the displayed image at the next analysed frame

    // ---- mirror and zones ------------------------------------------------
    double M_R_P = 150;  // mirror radius in pixels, always the value of Rad
    double M_R = 100;    // mirror radius in mm, M_R2 / 2
    std::int16_t pos_zone = 1, pos_zone_p = 140;
    double lum_d = 0, lum_fd = 0;               // right minus left, unfiltered and filtered
    std::int16_t zone_xl = 0, zone_xr = 0;      // x of the left and right zone markers
    std::int16_t border_flg = 1;                // 1 = mirror circle and zone markers over the image
    std::int16_t zone2_flg = 0;                 // 1 = zone markers over the luminance graph
    std::int16_t kdf_pos = 0;                   // next point of the ZONEPM strip chart, 0 ... 49
    std::int16_t kdf_prev = 0, kdf_prev_f = 0;  // last plotted differences (plain, filtered)
    QImage kdf_chart;  // ZONEPM's drawing area, drawn every frame whether it shows or not

    // ---- serial link -----------------------------------------------------
    std::int16_t COM_INIT = 0, tout_flg = 0, open_er = 0;
    QString CMD_TEXT;
    QMap<QString, QString> ports_map;  // [PORTS]: COMn -> device path, read at start-up
    QStringList ports_changed;         // [PORTS] entries set in MOTER, written at shutdown
    QString RCV_TEXT;                  // reply to the last character, trailing blanks removed
    // The first error mark ("@", "?") the controller answered in the last
    // exchange, with the character before it; empty when there was none.
    QString reply_err;
    std::int16_t WR_OK = 0, RD_OK = 0;
    std::uint32_t WR_COUNT = 0, RD_COUNT = 0;
    std::array<QString, 18> CMD_HIST{};  // positions 1 to 17; 0 unused
    std::int16_t hist_pos = 1;
    std::array<QString, 16> ECHO_RING{};
    std::int16_t echo_slot = 0;
    bool link_busy = false;  // an exchange or a trial open holds the port

    // ---- stage -----------------------------------------------------------
    double POS_X_MM = 0, POS_Y_MM = 0;
    std::int32_t POS_X_PLS = 0, POS_Y_PLS = 0;
    std::int32_t MOVE_X = 0, MOVE_Y = 0;
    std::int32_t PREV_X_PLS = 0, PREV_Y_PLS = 0;              // pulse position before the last move
    double MM_PER_PLS_X = 0.000625, MM_PER_PLS_Y = 0.000625;  // from MOT_CALC
    std::int16_t SV_MV = 0;  // pulse count the controller holds (both axes)
    QString LAST_DIR;        // direction letter the controller holds, "F" or "R"
    // Pulses of a long relative move still to be sent after CMD_TEXT, and
    // their axis: one command carries at most 32767 pulses.
    std::int32_t move_rest = 0;
    char move_rest_axis = 'X';
    bool move_busy = false;  // a complete move is on its way to the controller

    // ---- step-out check --------------------------------------------------
    std::int16_t NN = 0;        // amount of each repeated move, thousandths of a mm
    std::int16_t so_dir = 0;    // the repeated move: 1 FX, 2 RX, 3 FY, 4 RY; 0 none
    std::int16_t so_limit = 0;  // repetitions asked for
    std::int16_t so_count = 0;  // repetitions made
    bool so_in_tick = false;    // a Timer3 tick (its move or one of its messages) runs

    // ---- records ---------------------------------------------------------
    RecordTable records;  // the zone nulls taken so far, in memory only

    // ---- automatic measurement -----------------------------------------
    class AutoRunTap* auto_tap = nullptr;  // sees each zone a run records
    std::int16_t autog_invalid = 0;        // AUTOG's "設定" found a value it cannot use

    // ---- exports and graph -----------------------------------------------
    double ER_SCL = 400;   // error graph scale in pixels per mm; 400 at each load of graph
    GraphPicture graph;    // the graph window's drawing area and its current scale
    FigurePicture figure;  // the figure window 面精度
};
