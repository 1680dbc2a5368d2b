#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "core/record_table.h"
#include "core/scan_table.h"

class Tester;
struct SetFigureInput;

// A measurement session on disk: "<prefix>NN.lyrnex.json" beside the LIST
// file. It holds what the figure of the measurement needs to be reduced again
// (the mirror, every record at full precision, the sweeps), what the maker
// needs to remember of it (the camera and stage geometry, the settings, the
// note, the date and the program's version) and the figure as it was reduced
// then. docs/session-format.md describes every field.

// The format's name and version. A reader takes every version up to its own
// and refuses a newer one; a version adds fields, never changes one.
inline constexpr const char* kSessionFormat = "lyrnex-session";
inline constexpr int kSessionVersion = 1;
// The end of a session file's name.
inline constexpr const char* kSessionSuffix = ".lyrnex.json";

// The most a reader takes: a session of a full record table and a few sweeps
// is some tens of kB.
inline constexpr qint64 kSessionMaxBytes = 16 << 20;
inline constexpr int kSessionMaxScans = 1000;
inline constexpr int kSessionMaxScanRows = 10000;
inline constexpr int kSessionMaxProfile = 100000;
inline constexpr int kSessionMaxSettings = 1000;

struct SessionMirror {
    double diameter_mm = 0;      // M_R2
    double focal_length_mm = 0;  // FL
    double conic = -1;           // target conic constant K (= -e)
    std::int32_t parab = 0;      // PARAB as set: e x 10 000 000
    double obstruction_mm = 0;   // central obstruction, diameter
};

// The mirror in the picture and the zones (pixels of the camera's image).
struct SessionCamera {
    int centre_x_px = 0, centre_y_px = 0;  // the Xmirr and Ymirr bars
    double radius_px = 0;                  // M_R_P, the Rad bar
    int zones = 0;                         // n_zone
    int outer_zone_px = 0;                 // max_zone
    int zone_step_px = 0;                  // inc_zone_p
    bool filtered = false;                 // DFCHK: the records' luminances are filtered
    double filter_coefficient = 0;         // DFW / 10 000 000
};

// The stage: the pulse sizes in force and the drive geometry behind them.
struct SessionStage {
    double mm_per_pulse_x = 0, mm_per_pulse_y = 0;
    int pitch_x = 0, pitch_y = 0;        // PTX, PTY
    int steps_x = 0, steps_y = 0;        // STEPX, STEPY
    int gear_x = 0, gear_y = 0;          // GIAX, GIAY
    int backlash_x = 0, backlash_y = 0;  // BACKX_SB, BACKY_SB
    int one_direction = 0;               // BACKF_SB
};

// One key of the settings as it stood: a number or a text.
struct SessionSetting {
    QString section, key;
    std::variant<double, QString> value;
};

// A 95 % interval; NaN ends when none was measured (written as null).
struct SessionInterval {
    double lo = std::nan(""), hi = std::nan("");
    bool valid() const { return std::isfinite(lo) && std::isfinite(hi); }
};

struct SessionZone {
    double r_mm = 0, reading_mm = 0, target_mm = 0, deviation_mm = 0, tolerance_mm = 0;
    bool within = true;
};

// The figure as reduced when the session was written. `ok` false: `error`
// says why there was none, and the numbers are 0.
struct SessionFigure {
    bool ok = false;
    QString error;
    double wavelength_nm = 550;
    int zones = 0;
    double R_mm = 0;
    double pv_nm = 0, rms_nm = 0, pv_waves = 0, rms_waves = 0;
    double strehl = 0, strehl_marechal = 0;  // pupil integral, Marechal estimate
    double K_fit = 0;
    QString error_source;  // "none", "sets", "search": where the intervals come from
    SessionInterval pv_nm_95, rms_nm_95, strehl_95, K_95;
    std::vector<SessionZone> zone_table;  // outwards
    // The profile on an even grid, centre to edge: the wavefront error (nm,
    // twice the surface error) and, with intervals, its 95 % band.
    std::vector<double> profile_r_mm, profile_wavefront_nm;
    std::vector<double> band_r_mm, band_lo_nm, band_hi_nm;
};

struct Session {
    int version = kSessionVersion;
    QString program_version;  // LYRNEX's, e.g. "2.8"
    QDateTime written;        // when the file was written, with its offset from UTC
    int measurement_no = 0;   // kiroku_no
    QString note;             // the maker's note
    double rotation_deg = 0;  // the mirror's rotation in its cell (AUTOG's box)
    SessionMirror mirror;
    SessionCamera camera;
    SessionStage stage;
    std::vector<MeasurementRecord> records;  // records 1 ... n, in the order taken
    std::vector<ScanTable> scans;            // the sweeps, the oldest first
    std::vector<SessionSetting> settings;    // every key of LYRNEX.ini, in its write order
    SessionFigure figure;
};

// The session of what the tester holds now: its records, sweeps, mirror,
// geometry, settings, AUTOG's rotation and note, the program's version, the
// time from its clock and the figure reduced at the figure window's
// wavelength.
Session sessionFromTester(const Tester& t);

// The figure of `s` reduced as the records in memory are (the same input,
// records first ... n), at `wavelength_nm`; `conic`, `obstruction_mm` in
// place of the session's mirror when given.
SetFigureInput sessionFigureInput(const Session& s, double wavelength_nm,
                                  std::optional<double> conic = std::nullopt,
                                  std::optional<double> obstruction_mm = std::nullopt,
                                  int patterns = -1);
// The figure part of a session: reduced from its records.
SessionFigure reduceSessionFigure(const Session& s, double wavelength_nm);

// The file's bytes (UTF-8 JSON, indented; doubles written shortest and
// exact: read back they are the same doubles).
QByteArray sessionJson(const Session& s);

// Writes the file atomically (platform/atomic_file); false and the reason in
// `error` when it cannot.
bool writeSession(const QString& path, const Session& s, QString* error = nullptr);

// What reading a file gave: the session, or why there is none.
struct SessionRead {
    std::optional<Session> session;
    QString error;  // English, one line: "records[3].knife_y: not a number"
    bool ok() const { return session.has_value(); }
};
SessionRead parseSession(const QByteArray& bytes);
SessionRead readSession(const QString& path);

// Whether a file is a session file: by its name, or by its first bytes.
bool isSessionFileName(const QString& path);
bool looksLikeSession(const QByteArray& head);

// One record as the file writes it, and back (nothing, and why in `error`,
// when a field is missing or wrong): the crash journal's lines.
QJsonObject sessionRecordJson(const MeasurementRecord& r);
std::optional<MeasurementRecord> sessionRecordFromJson(const QJsonObject& o,
                                                       QString* error = nullptr);

// The records as a record table (read-only view: `read_only` set by the caller).
RecordTable sessionRecordTable(const Session& s);
