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
#include "core/scan_table.h"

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

// The state several subsystems share, for the life of the process: the
// settings, and what more than one subsystem reads or writes. What a single
// subsystem keeps to itself is in its own state (core/subsystem_states.h).
// Members that hold settings carry the names of their keys in LYRNEX.ini;
// flags are 1 = on, 0 = off.
struct TesterState {
    TesterState();

    // ---- start-up and shutdown -------------------------------------------
    QString program_folder;
    // Where the measurement files lie and relative data-file prefixes are
    // taken from (export/data_folder.h): empty for the program folder; the
    // installed program's is in the user's documents folder.
    QString data_folder;
    std::int16_t test_mode = 0;  // 0 = talk to the stage controller
    std::int16_t image_no = 1;
    bool shutting_down = false;  // ShutDown has begun: it never runs twice

    // ---- settings ----------------------------------------------------------
    // Their keys, defaults and limits live in the settings table
    // (core/settings_table.cpp); a new TesterState starts from those defaults.

    // ---- settings: MIRROR ------------------------------------------------
    std::int16_t kiroku_no{};
    std::int16_t SIXTESTS_K{};
    // The mirror's centre and radius in the picture as the file gives them:
    // SetupMirrorBars puts them on the bars Xmirr, Ymirr and Rad at start-up,
    // and from then on the bars hold them (the file is written from the bars).
    std::int16_t MIRROR_X{};
    std::int16_t MIRROR_Y{};
    std::int16_t MIRROR_R{};
    double M_R2{};  // mirror diameter in mm: mirrorRadiusMm() is half of it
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
    std::int32_t DFW{};  // the filter coefficient x 10 000 000: filterCoefficient()

    // ---- settings: AUTOG -------------------------------------------------
    std::int16_t LV1{}, LV2{}, LV3{}, OKERR{}, NSAMP{}, XU{};
    std::int16_t OBY{}, OBX{}, JIGEN{};
    std::int16_t auto_bz{}, auto_sd{};  // keys bz, sd
    std::int16_t GOVAL{}, GOSIGN{};
    QString NM_SOUND, ST_SOUND, EN_SOUND;  // keys SOUND, STSOUND, ENSOUND
    // The precision null: on or off, readings per side of the null, their
    // spacing in 1/1000 mm, the sets of readings (keys PNULL, PN_SIDE,
    // PN_PITCH, PN_SETS).
    std::int16_t PNULL{}, PN_SIDE{}, PN_PITCH{}, PN_SETS{};
    // Milliseconds the stage is left to come to rest after a move before the
    // frames of a reading are exposed (key SETTLE).
    std::int16_t SETTLE{};
    // The sweep's knife step along Y, 1/1000 mm (key SCAN_STEP).
    std::int16_t SCAN_STEP{};
    // Passes of the automatic measurement over its zones, 1 to 9 (key SETS).
    std::int16_t SETS{};

    // ---- frame loop ------------------------------------------------------
    Profile prof_raw, prof_flt;                 // the profile as read and filtered
    double lum_c = 0, lum_l = 0, lum_r = 0;     // unfiltered centre, left, right
    double lum_fc = 0, lum_fl = 0, lum_fr = 0;  // filtered
    std::int16_t KIDOGF = 0;                    // 1 = simulated profile instead of the camera's
    std::int16_t JIDOUF = 0;                    // 1 = automatic measurement running
    // The frame in the frame buffer: the monotonic time of its capture in ms
    // (-1 when its source does not say), and whether the last tick brought a
    // frame not seen before.
    qint64 frame_ms = -1;
    bool frame_new = false;

    // ---- frame composite ---------------------------------------------------
    std::int16_t cmp_st = 0;  // 1 = a composite was completed since the last start or reset
    // The last completed composite, kept apart from the sum under way: in
    // continuous mode the next tick already starts a new sum, and a save or a
    // repaint between ticks must still show the composite that was completed.
    GreyPicture cmp_last;
    QImage cmp_picture;  // compgf's Picture1; null until painted, lost on close

    // ---- mirror and zones ------------------------------------------------
    // Mirror radius in pixels, always the value of Rad; until the bar is set
    // up, MIRROR_R.
    double M_R_P = 0;
    std::int16_t pos_zone = 1;
    std::int16_t pos_zone_p = 0;   // the current zone's radius in pixels; max_zone at first
    double lum_d = 0, lum_fd = 0;  // right minus left, unfiltered and filtered
    std::int16_t border_flg = 1;   // 1 = mirror circle and zone markers over the image
    std::int16_t kdf_pos = 0;      // next point of the ZONEPM strip chart, 0 ... 49
    // Diameter in mm of the central obstruction (the figure window's box): the
    // figure leaves it out and the Windows sixtests input carries it.
    double obstruction_mm = 0;

    // ---- serial link -----------------------------------------------------
    std::int16_t COM_INIT = 0, tout_flg = 0, open_er = 0;
    QString CMD_TEXT;
    QMap<QString, QString> ports_map;  // [PORTS]: COMn -> device path, read at start-up
    QStringList ports_changed;         // [PORTS] entries set in MOTER, written at shutdown
    // The first error mark ("@", "?") the controller answered in the last
    // exchange, with the character before it; empty when there was none.
    QString reply_err;

    // ---- stage -----------------------------------------------------------
    double POS_X_MM = 0, POS_Y_MM = 0;
    std::int32_t MOVE_X = 0, MOVE_Y = 0;
    std::int16_t SV_MV = 0;  // pulse count the controller holds (both axes)
    QString LAST_DIR;        // direction letter the controller holds, "F" or "R"

    // ---- records ---------------------------------------------------------
    RecordTable records;           // the zone nulls taken so far, in memory only
    std::vector<ScanTable> scans;  // the sweeps of this session, the newest last
};

// Values that follow from the settings, computed where they are used so that
// no stored copy can go stale.
inline double filterCoefficient(const TesterState& s) { return s.DFW / 10000000.0; }
inline double mirrorRadiusMm(const TesterState& s) { return s.M_R2 / 2; }
