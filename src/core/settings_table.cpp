/*
 * Holds the one table of LYRNEX.ini settings, which ties each section and key to a member of
 * TesterState with its default, range, out-of-range rule and, for some keys, the main-window
 * control the value is taken from. Two further lists give the order in which the keys are read and
 * written, as section/key text pairs. resolve turns such a list into pointers to table entries and
 * stops the program if a pair has no entry. The orders are resolved once, on first request, and
 * then shared. applySettingDefaults walks the table directly and is independent of both orders.
 */
#include "core/settings_table.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

#include "core/tester_state.h"
#include "core/windows/main_window.h"

namespace {

using S = TesterState;
using Src = Setting::Source;

// The motor speeds the stage controller takes (pulse widths, 0 = not sent); a
// speed outside them in the file takes the default, as the speed dialog
// refuses it.
constexpr std::int64_t kMaxSpeed = 255;

// clang-format off
const Setting kTable[] = {
    // [MIRROR]
    {.section = "MIRROR", .key = "kiroku_no", .member = &S::kiroku_no, .def = 1, .source = Src::NumberBox, .shownIn = &MainWindow::Text3},
    {.section = "MIRROR", .key = "SIXTESTS_K", .member = &S::SIXTESTS_K, .def = 0},
    // The mirror's place and size are values of scroll bars of fixed ranges.
    {.section = "MIRROR", .key = "MIRROR_X", .member = &S::MIRROR_X, .def = 160, .lo = 0, .hi = 320, .source = Src::Bar, .shownIn = &MainWindow::Xmirr},
    {.section = "MIRROR", .key = "MIRROR_Y", .member = &S::MIRROR_Y, .def = 120, .lo = 0, .hi = 240, .source = Src::Bar, .shownIn = &MainWindow::Ymirr},
    {.section = "MIRROR", .key = "MIRROR_R", .member = &S::MIRROR_R, .def = 150, .lo = 0, .hi = 160, .source = Src::Bar, .shownIn = &MainWindow::Rad},
    {.section = "MIRROR", .key = "M_R2", .member = &S::M_R2, .def = 200},
    {.section = "MIRROR", .key = "inc_zone_p", .member = &S::inc_zone_p, .def = 10},
    {.section = "MIRROR", .key = "max_zone", .member = &S::max_zone, .def = 140},
    {.section = "MIRROR", .key = "n_zone", .member = &S::n_zone, .def = 0},
    {.section = "MIRROR", .key = "FL", .member = &S::FL, .def = 1000},
    {.section = "MIRROR", .key = "PARAB", .member = &S::PARAB, .def = 10000000},
    {.section = "MIRROR", .key = "EXCEL SHEET", .member = &S::EXCEL_SHEET, .maxLen = kPathKeyMax, .source = Src::TextBox, .shownIn = &MainWindow::Text1},
    // [MOTOR]
    {.section = "MOTOR", .key = "PTX", .member = &S::PTX, .def = 3},
    {.section = "MOTOR", .key = "PTY", .member = &S::PTY, .def = 3},
    {.section = "MOTOR", .key = "STEPX", .member = &S::STEPX, .def = 800},
    {.section = "MOTOR", .key = "GIAX", .member = &S::GIAX, .def = 1},
    {.section = "MOTOR", .key = "STEPMINX", .member = &S::STEPMINX, .def = 1},
    {.section = "MOTOR", .key = "STEPY", .member = &S::STEPY, .def = 800},
    {.section = "MOTOR", .key = "GIAY", .member = &S::GIAY, .def = 1},
    {.section = "MOTOR", .key = "MSPEED_X", .member = &S::MSPEED_X, .def = 50, .lo = 0, .hi = kMaxSpeed, .outOfRange = Setting::OutOfRange::Default},
    {.section = "MOTOR", .key = "LSPEED_X", .member = &S::LSPEED_X, .def = 50, .lo = 0, .hi = kMaxSpeed, .outOfRange = Setting::OutOfRange::Default},
    {.section = "MOTOR", .key = "MSPEED_Y", .member = &S::MSPEED_Y, .def = 50, .lo = 0, .hi = kMaxSpeed, .outOfRange = Setting::OutOfRange::Default},
    {.section = "MOTOR", .key = "LSPEED_Y", .member = &S::LSPEED_Y, .def = 50, .lo = 0, .hi = kMaxSpeed, .outOfRange = Setting::OutOfRange::Default},
    {.section = "MOTOR", .key = "ST_SP", .member = &S::ST_SP, .def = 0},
    {.section = "MOTOR", .key = "BRAK", .member = &S::BRAK, .def = 0},
    {.section = "MOTOR", .key = "XOFF", .member = &S::XOFF, .def = 0},
    {.section = "MOTOR", .key = "WReset", .member = &S::WReset, .def = 0},
    {.section = "MOTOR", .key = "BACKX_SB", .member = &S::BACKX_SB, .def = 0},
    {.section = "MOTOR", .key = "BACKY_SB", .member = &S::BACKY_SB, .def = 0},
    {.section = "MOTOR", .key = "BACKF_SB", .member = &S::BACKF_SB, .def = 0},
    {.section = "MOTOR", .key = "BRATE", .member = &S::BRATE, .def = 9600},
    {.section = "MOTOR", .key = "com_open", .member = &S::com_open, .def = 0},
    {.section = "MOTOR", .key = "COMX", .member = &S::COMX, .defText = "COM1", .maxLen = 4, .emptyIsDefault = true},
    {.section = "MOTOR", .key = "ACCEL", .member = &S::acctb, .maxLen = 32},
    {.section = "MOTOR", .key = "STCMD1", .member = &S::STCMD1, .maxLen = 20},
    {.section = "MOTOR", .key = "STCMD2", .member = &S::STCMD2, .maxLen = 20},
    // [CCD]
    {.section = "CCD", .key = "DEV_IDX", .member = &S::dev_idx, .def = 0},
    {.section = "CCD", .key = "f_stop", .member = &S::f_stop, .def = 1},
    {.section = "CCD", .key = "C_stop", .member = &S::C_stop, .def = 0},
    {.section = "CCD", .key = "G_CUT_F", .member = &S::G_CUT_F, .def = 0},
    {.section = "CCD", .key = "RMEM", .member = &S::RMEM, .def = 1024},
    {.section = "CCD", .key = "gc_n", .member = &S::gc_n, .def = 1},
    {.section = "CCD", .key = "cj_n", .member = &S::cj_n, .def = 1},
    {.section = "CCD", .key = "dot_s", .member = &S::dot_s, .def = 1},
    {.section = "CCD", .key = "cmp_k", .member = &S::cmp_k, .def = 1},
    // [DISP]
    {.section = "DISP", .key = "WORK_INF_FLG", .member = &S::WORK_INF_FLG, .def = 0},
    {.section = "DISP", .key = "disp_xy", .member = &S::disp_xy, .def = 0},
    {.section = "DISP", .key = "disp_kdf", .member = &S::disp_kdf, .def = 0},
    {.section = "DISP", .key = "disp_gxy", .member = &S::disp_gxy, .def = 1},
    {.section = "DISP", .key = "disp_cmax", .member = &S::cmax, .def = 5},
    {.section = "DISP", .key = "max_err", .member = &S::max_err, .def = 30},
    // An interval below 1 ms would stop the frame loop: the default.
    {.section = "DISP", .key = "rf_rate", .member = &S::rf_rate, .def = 50, .lo = 1, .hi = 32767, .outOfRange = Setting::OutOfRange::Default},
    {.section = "DISP", .key = "pv_rate", .member = &S::pv_rate, .def = 5},
    // [FILTER]
    {.section = "FILTER", .key = "DFCHK", .member = &S::DFCHK, .def = 0},
    // The filter coefficient DFW / 10 000 000 is taken from 0 to 2, as Text9 takes it: a
    // larger one would make the filter diverge.
    {.section = "FILTER", .key = "DFW", .member = &S::DFW, .def = 200000, .lo = 0, .hi = 20000000, .outOfRange = Setting::OutOfRange::Default},
    // [AUTOG]
    {.section = "AUTOG", .key = "LV1", .member = &S::LV1, .def = 50},
    {.section = "AUTOG", .key = "LV2", .member = &S::LV2, .def = 10},
    {.section = "AUTOG", .key = "LV3", .member = &S::LV3, .def = 2},
    {.section = "AUTOG", .key = "OKERR", .member = &S::OKERR, .def = 20},
    {.section = "AUTOG", .key = "NSAMP", .member = &S::NSAMP, .def = 10},
    {.section = "AUTOG", .key = "XU", .member = &S::XU, .def = 0},
    {.section = "AUTOG", .key = "OBY", .member = &S::OBY, .def = 0},
    {.section = "AUTOG", .key = "OBX", .member = &S::OBX, .def = 0},
    {.section = "AUTOG", .key = "JIGEN", .member = &S::JIGEN, .def = 0},
    {.section = "AUTOG", .key = "bz", .member = &S::auto_bz, .def = 0},
    {.section = "AUTOG", .key = "sd", .member = &S::auto_sd, .def = 0},
    {.section = "AUTOG", .key = "GOVAL", .member = &S::GOVAL, .def = 30},
    {.section = "AUTOG", .key = "GOSIGN", .member = &S::GOSIGN, .def = 0},
    {.section = "AUTOG", .key = "SOUND", .member = &S::NM_SOUND, .maxLen = kPathKeyMax},
    {.section = "AUTOG", .key = "STSOUND", .member = &S::ST_SOUND, .maxLen = 26},
    {.section = "AUTOG", .key = "ENSOUND", .member = &S::EN_SOUND, .maxLen = 27},
    // The precision null; a value out of its range takes the default, as the
    // AUTOG dialog would refuse it.
    {.section = "AUTOG", .key = "PNULL", .member = &S::PNULL, .def = 0, .lo = 0, .hi = 1, .outOfRange = Setting::OutOfRange::Default, .writtenWhenUsed = true},
    {.section = "AUTOG", .key = "PN_SIDE", .member = &S::PN_SIDE, .def = 2, .lo = 2, .hi = 10, .outOfRange = Setting::OutOfRange::Default, .writtenWhenUsed = true},
    {.section = "AUTOG", .key = "PN_PITCH", .member = &S::PN_PITCH, .def = 10, .lo = 1, .hi = 100, .outOfRange = Setting::OutOfRange::Default, .writtenWhenUsed = true},
    {.section = "AUTOG", .key = "PN_SETS", .member = &S::PN_SETS, .def = 1, .lo = 1, .hi = 9, .outOfRange = Setting::OutOfRange::Default, .writtenWhenUsed = true},
    {.section = "AUTOG", .key = "SETTLE", .member = &S::SETTLE, .def = 200, .lo = 0, .hi = 10000, .outOfRange = Setting::OutOfRange::Default, .writtenWhenUsed = true},
    {.section = "AUTOG", .key = "SCAN_STEP", .member = &S::SCAN_STEP, .def = 10, .lo = 1, .hi = 100, .outOfRange = Setting::OutOfRange::Default, .writtenWhenUsed = true},
    {.section = "AUTOG", .key = "SETS", .member = &S::SETS, .def = 1, .lo = 1, .hi = 9, .outOfRange = Setting::OutOfRange::Default, .writtenWhenUsed = true},
};

// Names a table entry by its text only, so the read and write orders can be written out as plain
// pairs while kTable stays the one place that holds defaults and limits.
struct SettingKey {
    // Matched with strcmp in resolve, so the spelling and case must equal the table's exactly,
    // even though the file itself compares names without regard to case.
    const char* section;
    const char* key;
};

// The reading order.
constexpr SettingKey kReadKeys[] = {
    {"MIRROR", "kiroku_no"}, {"MIRROR", "SIXTESTS_K"},
    {"MOTOR", "PTX"}, {"MOTOR", "PTY"}, {"MOTOR", "STEPX"}, {"MOTOR", "GIAX"}, {"MOTOR", "STEPMINX"},
    {"MOTOR", "STEPY"}, {"MOTOR", "GIAY"}, {"MOTOR", "MSPEED_X"}, {"MOTOR", "LSPEED_X"},
    {"MOTOR", "MSPEED_Y"}, {"MOTOR", "LSPEED_Y"}, {"MOTOR", "ST_SP"}, {"MOTOR", "BRAK"}, {"MOTOR", "XOFF"},
    {"MOTOR", "WReset"}, {"MOTOR", "BACKX_SB"}, {"MOTOR", "BACKY_SB"}, {"MOTOR", "BACKF_SB"},
    {"MOTOR", "BRATE"}, {"MOTOR", "com_open"}, {"MOTOR", "COMX"},
    {"MIRROR", "MIRROR_X"}, {"MIRROR", "MIRROR_Y"}, {"MIRROR", "MIRROR_R"}, {"MIRROR", "M_R2"},
    {"MIRROR", "inc_zone_p"}, {"MIRROR", "max_zone"}, {"MIRROR", "n_zone"}, {"MIRROR", "FL"}, {"MIRROR", "PARAB"},
    {"CCD", "DEV_IDX"}, {"CCD", "f_stop"}, {"CCD", "C_stop"}, {"CCD", "G_CUT_F"}, {"CCD", "RMEM"},
    {"CCD", "gc_n"}, {"CCD", "cj_n"}, {"CCD", "dot_s"}, {"CCD", "cmp_k"},
    {"DISP", "WORK_INF_FLG"}, {"DISP", "disp_xy"}, {"DISP", "disp_kdf"}, {"DISP", "disp_gxy"},
    {"DISP", "disp_cmax"}, {"DISP", "max_err"}, {"DISP", "rf_rate"}, {"DISP", "pv_rate"},
    {"FILTER", "DFCHK"}, {"FILTER", "DFW"},
    {"AUTOG", "LV1"}, {"AUTOG", "LV2"}, {"AUTOG", "LV3"}, {"AUTOG", "OKERR"}, {"AUTOG", "NSAMP"},
    {"AUTOG", "XU"}, {"AUTOG", "OBY"}, {"AUTOG", "OBX"}, {"AUTOG", "JIGEN"}, {"AUTOG", "bz"}, {"AUTOG", "sd"},
    {"AUTOG", "GOVAL"}, {"AUTOG", "GOSIGN"}, {"AUTOG", "SOUND"}, {"AUTOG", "STSOUND"}, {"AUTOG", "ENSOUND"},
    {"AUTOG", "PNULL"}, {"AUTOG", "PN_SIDE"}, {"AUTOG", "PN_PITCH"}, {"AUTOG", "PN_SETS"}, {"AUTOG", "SETTLE"},
    {"AUTOG", "SCAN_STEP"},
    {"AUTOG", "SETS"},
    {"MIRROR", "EXCEL SHEET"},
    {"MOTOR", "ACCEL"}, {"MOTOR", "STCMD1"}, {"MOTOR", "STCMD2"},
};

// The writing order; OBX and OBY are never written.
constexpr SettingKey kWriteKeys[] = {
    {"MIRROR", "kiroku_no"}, {"MIRROR", "MIRROR_X"}, {"MIRROR", "MIRROR_Y"}, {"MIRROR", "MIRROR_R"},
    {"MIRROR", "M_R2"}, {"MIRROR", "inc_zone_p"}, {"MIRROR", "max_zone"}, {"MIRROR", "n_zone"},
    {"MIRROR", "FL"}, {"MIRROR", "PARAB"}, {"MIRROR", "SIXTESTS_K"},
    {"MOTOR", "PTX"}, {"MOTOR", "PTY"}, {"MOTOR", "STEPX"}, {"MOTOR", "GIAX"}, {"MOTOR", "STEPMINX"},
    {"MOTOR", "STEPY"}, {"MOTOR", "GIAY"}, {"MOTOR", "MSPEED_X"}, {"MOTOR", "LSPEED_X"},
    {"MOTOR", "MSPEED_Y"}, {"MOTOR", "LSPEED_Y"}, {"MOTOR", "ST_SP"}, {"MOTOR", "BRAK"}, {"MOTOR", "XOFF"},
    {"MOTOR", "WReset"}, {"MOTOR", "BACKX_SB"}, {"MOTOR", "BACKY_SB"}, {"MOTOR", "BACKF_SB"},
    {"DISP", "WORK_INF_FLG"}, {"DISP", "disp_xy"}, {"DISP", "disp_kdf"}, {"DISP", "disp_gxy"},
    {"DISP", "disp_cmax"}, {"DISP", "max_err"}, {"DISP", "rf_rate"}, {"DISP", "pv_rate"},
    {"FILTER", "DFCHK"}, {"FILTER", "DFW"},
    {"MOTOR", "BRATE"}, {"MOTOR", "COMX"}, {"MOTOR", "com_open"},
    {"MIRROR", "EXCEL SHEET"},
    {"MOTOR", "ACCEL"}, {"MOTOR", "STCMD1"}, {"MOTOR", "STCMD2"},
    {"CCD", "DEV_IDX"}, {"CCD", "f_stop"}, {"CCD", "C_stop"}, {"CCD", "G_CUT_F"}, {"CCD", "RMEM"},
    {"CCD", "gc_n"}, {"CCD", "cj_n"}, {"CCD", "dot_s"}, {"CCD", "cmp_k"},
    {"AUTOG", "LV1"}, {"AUTOG", "LV2"}, {"AUTOG", "LV3"}, {"AUTOG", "OKERR"}, {"AUTOG", "NSAMP"},
    {"AUTOG", "XU"}, {"AUTOG", "JIGEN"}, {"AUTOG", "bz"}, {"AUTOG", "sd"}, {"AUTOG", "SOUND"},
    {"AUTOG", "STSOUND"}, {"AUTOG", "ENSOUND"}, {"AUTOG", "GOVAL"}, {"AUTOG", "GOSIGN"},
    {"AUTOG", "PNULL"}, {"AUTOG", "PN_SIDE"}, {"AUTOG", "PN_PITCH"}, {"AUTOG", "PN_SETS"}, {"AUTOG", "SETTLE"},
    {"AUTOG", "SCAN_STEP"},
    {"AUTOG", "SETS"},
};
// clang-format on

template <std::size_t N>
std::vector<const Setting*> resolve(const SettingKey (&keys)[N]) {
    // One pointer per listed key, in the list's order; the result always has exactly N elements,
    // because a missing key ends the program instead of being skipped.
    std::vector<const Setting*> out;
    // Each pair is a linear search over the whole table, so the cost is N times the table length;
    // the statics in the order getters keep this to one run per order.
    for (const SettingKey& k : keys) {
        // Takes the first entry whose section and key both match; the table's own grouping by
        // section plays no part in the result.
        const auto it = std::find_if(std::begin(kTable), std::end(kTable), [&](const Setting& s) {
            return std::strcmp(s.section, k.section) == 0 && std::strcmp(s.key, k.key) == 0;
        });
        // qFatal ends the program at the first request for the order. A pair that is misspelt, or
        // that was removed from kTable but left in an order, shows up at start-up instead of
        // leaving a member silently unread or unwritten.
        if (it == std::end(kTable))
            qFatal("LYRNEX: setting %s/%s is not in the table", k.section, k.key);
        // Points into the static kTable, so the pointer stays valid for the whole run and the
        // vector owns nothing.
        out.push_back(&*it);
    }
    return out;
}

}  // namespace

// Exposes the file-local array without copying it; its order is by section, which is not the order
// used for reading or writing.
std::span<const Setting> settingsTable() { return kTable; }

std::span<const Setting* const> settingsReadOrder() {
    // A function-local static is built on the first call, and C++ makes that initialisation
    // thread-safe; every later call returns a view of the same vector, which is never freed.
    static const std::vector<const Setting*> order = resolve(kReadKeys);
    // The vector of const Setting* converts to a span of const Setting* const, so callers can walk
    // the order but cannot reseat its pointers.
    return order;
}

std::span<const Setting* const> settingsWriteOrder() {
    // Built from kWriteKeys in the same way as the read order. An entry absent from that list,
    // such as OBX or OBY, appears only in the read order and is not in this one.
    static const std::vector<const Setting*> order = resolve(kWriteKeys);
    return order;
}

// Sets every member named in the table, whatever its section or source, and leaves members of
// TesterState outside the table untouched. It needs no particular call order relative to the read
// and write orders.
void applySettingDefaults(TesterState& st) {
    for (const Setting& s : kTable) {
        // member holds a pointer to a TesterState member of one of four types, and the lambda is
        // instantiated once for each of them. T is taken from st.*m with its reference stripped,
        // so it is the member's own type.
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(st.*m)>;
                // Text members take defText decoded as UTF-8: COMX gets "COM1", and a text entry
                // with no defText gets the empty string. Number members take def converted to
                // their type. For example, MIRROR_X's def of 160 becomes 160, and DFW's def of
                // 200000 becomes 200000. A double member gets def unchanged, and an integer member
                // gets def with any fraction cut off toward zero.
                if constexpr (std::is_same_v<T, QString>)
                    st.*m = QString::fromUtf8(s.defText);
                else
                    st.*m = static_cast<T>(s.def);
            },
            s.member);
    }
}
