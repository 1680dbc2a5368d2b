#include "app/settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "core/cp932.h"
#include "core/settings_file.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/curpos.h"
#include "core/windows/main_window.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

template <typename T>
T clampTo(std::int64_t v) {
    return static_cast<T>(
        std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The keys that hold a path (the data-file prefix, the sound folder) come back
// whole up to the longest path the file system takes: a prefix cut shorter
// would send the next LIST file into another folder under another name.
constexpr int kPathKeyMax = PATH_MAX;

int clampInt(std::int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
}

// Reads keys of one section after another, as the settings are read: each key
// is applied to the tester before the next is read.
class Reader {
public:
    explicit Reader(const SettingsFile& f) : f_(f) {}
    void section(const char* s) { sec_ = S(s); }
    std::int16_t i16(const char* key, int def) {
        return clampTo<std::int16_t>(f_.readInt(sec_, S(key), def));
    }
    std::int32_t i32(const char* key, std::int64_t def) {
        return clampTo<std::int32_t>(f_.readInt(sec_, S(key), def));
    }
    QString text(const char* key, int maxLen, const QString& def = {}) {
        return f_.readText(sec_, S(key), def, maxLen);
    }
    bool has(const char* key) const { return f_.value(sec_, S(key)).has_value(); }

private:
    const SettingsFile& f_;
    QString sec_;
};

class Writer {
public:
    explicit Writer(SettingsFile& f) : f_(f) {}
    void section(const char* s) { sec_ = S(s); }
    void num(const char* key, std::int64_t v) { f_.writeText(sec_, S(key), iniInt(v)); }
    void dbl(const char* key, double v) { f_.writeText(sec_, S(key), iniDouble(v)); }
    void text(const char* key, const QString& v) { f_.writeText(sec_, S(key), v); }

private:
    SettingsFile& f_;
    QString sec_;
};

}  // namespace

namespace {

// The precision null's keys; a value out of its range takes its default, as
// the AUTOG dialog would refuse it.
struct PreciseKey {
    const char* key;
    std::int16_t TesterState::*member;
    int def, lo, hi;
};
constexpr PreciseKey kPreciseKeys[] = {
    {"PNULL", &TesterState::PNULL, 0, 0, 1},
    {"PN_SIDE", &TesterState::PN_SIDE, 2, 2, 10},
    {"PN_PITCH", &TesterState::PN_PITCH, 10, 1, 100},
    {"PN_SETS", &TesterState::PN_SETS, 1, 1, 9},
};

void readPreciseNull(Reader& r, TesterState& s) {
    s.pn_keys = false;
    for (const PreciseKey& k : kPreciseKeys) {
        s.pn_keys = s.pn_keys || r.has(k.key);
        const std::int16_t v = r.i16(k.key, k.def);
        s.*k.member = static_cast<std::int16_t>(v >= k.lo && v <= k.hi ? v : k.def);
    }
}

void writePreciseNull(Writer& w, const TesterState& s) {
    bool used = s.pn_keys;
    for (const PreciseKey& k : kPreciseKeys) used = used || s.*k.member != k.def;
    if (!used) return;
    for (const PreciseKey& k : kPreciseKeys) w.num(k.key, s.*k.member);
}

}  // namespace

QString iniInt(std::int64_t v) {
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

QString decimalText(double v) {
    if (!std::isfinite(v) || v == 0) return QStringLiteral("0");
    std::array<char, 400> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
    if (r.ec != std::errc()) return QString::number(v, 'g', 17);
    return QString::fromLatin1(buf.data(), static_cast<qsizetype>(r.ptr - buf.data()));
}

QString iniDouble(double v) {
    const QString s = decimalText(v);
    return s.startsWith(QLatin1Char('-')) ? s : QLatin1Char(' ') + s;
}

void ReadSettings(Tester& t) { ReadSettings(t, SettingsFile::load(t.st.ini_path)); }

void ReadSettings(Tester& t, const SettingsFile& f) {
    TesterState& s = t.st;
    Form& m = t.main();
    Reader r(f);

    r.section("MIRROR");
    s.kiroku_no = r.i16("kiroku_no", 1);
    s.SIXTESTS_K = r.i16("SIXTESTS_K", 0);

    r.section("MOTOR");
    s.PTX = r.i16("PTX", 3);
    s.PTY = r.i16("PTY", 3);
    s.STEPX = r.i16("STEPX", 800);
    s.GIAX = r.i16("GIAX", 1);
    s.STEPMINX = r.i16("STEPMINX", 1);
    s.STEPY = r.i16("STEPY", 800);
    s.GIAY = r.i16("GIAY", 1);
    s.MSPEED_X = r.i16("MSPEED_X", 50);
    s.LSPEED_X = r.i16("LSPEED_X", 50);
    s.MSPEED_Y = r.i16("MSPEED_Y", 50);
    s.LSPEED_Y = r.i16("LSPEED_Y", 50);
    s.ST_SP = r.i16("ST_SP", 0);
    s.BRAK = r.i16("BRAK", 0);
    s.XOFF = r.i16("XOFF", 0);
    s.WReset = r.i16("WReset", 0);
    s.BACKX_SB = r.i16("BACKX_SB", 0);
    s.BACKY_SB = r.i16("BACKY_SB", 0);
    s.BACKF_SB = r.i16("BACKF_SB", 0);
    if (s.BACKF_SB == 1) m[MainWindow::Label45].text = QStringLiteral("一方向位置決めあり");
    s.BRATE = r.i32("BRATE", 9600);
    s.com_open = r.i16("com_open", 0);
    s.COMX = r.text("COMX", 4, QStringLiteral("COM1"));
    if (s.COMX.isEmpty()) s.COMX = QStringLiteral("COM1");

    // The mirror's place and size are values of scroll bars of fixed ranges:
    // a value outside is taken as the nearest end of its range.
    r.section("MIRROR");
    s.MIRROR_X = static_cast<std::int16_t>(clampInt(r.i32("MIRROR_X", 160), 0, 320));
    s.MIRROR_Y = static_cast<std::int16_t>(clampInt(r.i32("MIRROR_Y", 120), 0, 240));
    s.MIRROR_R = static_cast<std::int16_t>(clampInt(r.i32("MIRROR_R", 150), 0, 160));
    s.M_R2 = r.i32("M_R2", 200);
    s.inc_zone_p = r.i16("inc_zone_p", 10);
    s.max_zone = r.i16("max_zone", 140);
    s.n_zone = r.i16("n_zone", 0);
    s.FL = r.i32("FL", 1000);
    s.PARAB = r.i32("PARAB", 10000000);

    r.section("CCD");
    s.dev_idx = r.i16("DEV_IDX", 0);
    s.f_stop = r.i16("f_stop", 1);
    s.C_stop = r.i16("C_stop", 0);
    s.G_CUT_F = r.i16("G_CUT_F", 0);
    s.RMEM = r.i32("RMEM", 1024);
    s.gc_n = r.i16("gc_n", 1);
    s.cj_n = r.i16("cj_n", 1);
    s.dot_s = r.i16("dot_s", 1);
    s.cmp_k = r.i16("cmp_k", 1);

    r.section("DISP");
    s.WORK_INF_FLG = r.i16("WORK_INF_FLG", 0);
    s.disp_xy = r.i16("disp_xy", 0);
    s.disp_kdf = r.i16("disp_kdf", 0);
    s.disp_gxy = r.i16("disp_gxy", 1);
    s.cmax = r.i16("disp_cmax", 5);
    t.ui[CURPOS::Text2].text = QString::number(s.cmax);
    s.max_err = r.i16("max_err", 30);
    s.rf_rate = r.i16("rf_rate", 50);
    m[MainWindow::Timer1].value = s.rf_rate;  // the interval only: the timer starts last
    s.pv_rate = r.i16("pv_rate", 5);

    r.section("FILTER");
    s.DFCHK = r.i16("DFCHK", 0);
    s.DFW = r.i32("DFW", 200000);
    s.df_coef = s.DFW / 10000000.0;
    m[MainWindow::Text9].text = decimalText(s.df_coef);

    r.section("AUTOG");
    s.LV1 = r.i16("LV1", 50);
    s.LV2 = r.i16("LV2", 10);
    s.LV3 = r.i16("LV3", 2);
    s.OKERR = r.i16("OKERR", 20);
    s.NSAMP = r.i16("NSAMP", 10);
    s.XU = r.i16("XU", 0);
    s.OBY = r.i16("OBY", 0);
    s.OBX = r.i16("OBX", 0);
    s.JIGEN = r.i16("JIGEN", 0);
    s.auto_bz = r.i16("bz", 0);
    s.auto_sd = r.i16("sd", 0);
    s.GOVAL = r.i16("GOVAL", 30);
    m[MainWindow::Text10].text = QString::number(s.GOVAL);
    s.GOSIGN = r.i16("GOSIGN", 0);
    m[MainWindow::Check2].checked = s.GOSIGN == 1 ? 1 : 0;
    s.NM_SOUND = r.text("SOUND", kPathKeyMax);
    s.ST_SOUND = r.text("STSOUND", 26);
    s.EN_SOUND = r.text("ENSOUND", 27);
    readPreciseNull(r, s);

    r.section("MIRROR");
    s.EXCEL_SHEET = r.text("EXCEL SHEET", kPathKeyMax);
    m[MainWindow::Text1].text = s.EXCEL_SHEET;

    r.section("MOTOR");
    s.acctb = r.text("ACCEL", 32);
    s.STCMD1 = r.text("STCMD1", 20);
    s.STCMD2 = r.text("STCMD2", 20);

    // Where each port name leads on this machine; never written back.
    r.section("PORTS");
    s.ports_map.clear();
    for (int n = 1; n <= 9; ++n) {
        const QString com = QStringLiteral("COM%1").arg(n);
        const QString path = r.text(com.toLatin1().constData(), 4096);
        if (!path.isEmpty()) s.ports_map.insert(com, path);
    }
}

void WriteSettings(Tester& t) {
    SettingsFile f = SettingsFile::load(t.st.ini_path);
    WriteSettings(t, f);
    f.save(t.st.ini_path);  // a failed write is ignored
}

void WriteSettings(Tester& t, SettingsFile& f) {
    const TesterState& s = t.st;
    Form& m = t.main();
    Writer w(f);

    w.section("MIRROR");
    // The record number is what the operator sees in Text3; when the box does
    // not hold a number of 16 bits, the last number it held (the member) is kept.
    const auto typed = wholeNumberIn(m[MainWindow::Text3].text, -32768, 32767);
    w.num("kiroku_no", typed ? static_cast<std::int16_t>(*typed) : s.kiroku_no);
    w.num("MIRROR_X", m[MainWindow::Xmirr].value);
    w.num("MIRROR_Y", m[MainWindow::Ymirr].value);
    w.num("MIRROR_R", m[MainWindow::Rad].value);
    w.dbl("M_R2", s.M_R2);
    w.num("inc_zone_p", s.inc_zone_p);
    w.num("max_zone", s.max_zone);
    w.num("n_zone", s.n_zone);
    w.dbl("FL", s.FL);
    w.num("PARAB", s.PARAB);
    w.num("SIXTESTS_K", s.SIXTESTS_K);

    w.section("MOTOR");
    w.num("PTX", s.PTX);
    w.num("PTY", s.PTY);
    w.num("STEPX", s.STEPX);
    w.num("GIAX", s.GIAX);
    w.num("STEPMINX", s.STEPMINX);
    w.num("STEPY", s.STEPY);
    w.num("GIAY", s.GIAY);
    w.num("MSPEED_X", s.MSPEED_X);
    w.num("LSPEED_X", s.LSPEED_X);
    w.num("MSPEED_Y", s.MSPEED_Y);
    w.num("LSPEED_Y", s.LSPEED_Y);
    w.num("ST_SP", s.ST_SP);
    w.num("BRAK", s.BRAK);
    w.num("XOFF", s.XOFF);
    w.num("WReset", s.WReset);
    w.num("BACKX_SB", s.BACKX_SB);
    w.num("BACKY_SB", s.BACKY_SB);
    w.num("BACKF_SB", s.BACKF_SB);

    w.section("DISP");
    w.num("WORK_INF_FLG", s.WORK_INF_FLG);
    w.num("disp_xy", s.disp_xy);
    w.num("disp_kdf", s.disp_kdf);
    w.num("disp_gxy", s.disp_gxy);
    w.num("disp_cmax", s.cmax);
    w.num("max_err", s.max_err);
    w.num("rf_rate", s.rf_rate);
    w.num("pv_rate", s.pv_rate);

    w.section("FILTER");
    w.num("DFCHK", s.DFCHK);
    w.num("DFW", s.DFW);

    w.section("MOTOR");
    w.num("BRATE", s.BRATE);
    w.text("COMX", s.COMX);
    w.num("com_open", s.com_open);

    w.section("MIRROR");
    // A prefix that code page 932 cannot hold would come back as another
    // path: the file keeps the last one it could hold (the operator was told
    // when the prefix was typed).
    if (cp932::canEncode(m[MainWindow::Text1].text)) w.text("EXCEL SHEET", m[MainWindow::Text1].text);

    w.section("MOTOR");
    w.text("ACCEL", s.acctb);
    w.text("STCMD1", s.STCMD1);
    w.text("STCMD2", s.STCMD2);

    w.section("CCD");
    w.num("DEV_IDX", s.dev_idx);
    w.num("f_stop", s.f_stop);
    w.num("C_stop", s.C_stop);
    w.num("G_CUT_F", s.G_CUT_F);
    w.num("RMEM", s.RMEM);
    w.num("gc_n", s.gc_n);
    w.num("cj_n", s.cj_n);
    w.num("dot_s", s.dot_s);
    w.num("cmp_k", s.cmp_k);

    w.section("AUTOG");
    w.num("LV1", s.LV1);
    w.num("LV2", s.LV2);
    w.num("LV3", s.LV3);
    w.num("OKERR", s.OKERR);
    w.num("NSAMP", s.NSAMP);
    w.num("XU", s.XU);
    w.num("JIGEN", s.JIGEN);
    w.num("bz", s.auto_bz);
    w.num("sd", s.auto_sd);
    w.text("SOUND", s.NM_SOUND);
    w.text("STSOUND", s.ST_SOUND);
    w.text("ENSOUND", s.EN_SOUND);
    w.num("GOVAL", s.GOVAL);
    w.num("GOSIGN", s.GOSIGN);
    writePreciseNull(w, s);

    // [PORTS]: only the entries the port choice of MOTER set this run; every
    // other line of the section stays as the operator wrote it.
    w.section("PORTS");
    for (const QString& com : s.ports_changed)
        w.text(com.toLatin1().constData(), s.ports_map.value(com));
}
