/*
 * Turns the [SIMULATOR] section of a settings file into SimulatorSettings. Most keys go through
 * Reader, which parses the text with number, checks it against a range, and either stores it or
 * keeps the default and appends a message quoting the refused text. ZONAL, KNIFE and KNIFE_FILE
 * are checked here by hand. GAIN_LR is entered as a percent and stored as a fraction.
 */
#include "sim/simulator_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "core/settings_file.h"

using namespace Qt::StringLiterals;

namespace {

// Bounds for every ZONAL entry: a zone radius up to 1000 mm and an error within ±1 mm either way.
constexpr double kMaxZonalRadiusMm = 1000;
constexpr double kMaxZonalErrorMm = 1;

// Parses the trimmed text as a number. A leading '+' is skipped by hand because from_chars rejects
// it, so "+2.5" gives 2.5. Empty text, a bare "+", trailing characters ("2 mm"), an out-of-range
// exponent, or inf and nan all give nothing.
std::optional<double> number(const QString& text) {
    const QByteArray b = text.trimmed().toLatin1();
    const char* p = b.constData();
    const char* end = p + b.size();
    if (p < end && *p == '+') ++p;
    double v = 0;
    const auto [stop, ec] = std::from_chars(p, end, v);
    if (p == end || ec != std::errc() || stop != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A refused value is quoted up to this many characters, then "…": a line of a
// hand-edited file can be of any length, and the message box must still fit
// on the screen.
constexpr qsizetype kQuoteChars = 40;

// The trimming comes before the length check, so surrounding blanks never push a short value over
// the limit.
QString quoted(const QString& value) {
    const QString v = value.trimmed();
    return v.size() <= kQuoteChars ? v : v.left(kQuoteChars) + u"…"_s;
}

// Reads one key into `field`; a value that is not a number in range leaves
// the default and adds the message naming the key and what it wants.
class Reader {
public:
    Reader(const SettingsFile& ini, QStringList& problems) : ini_(ini), problems_(problems) {}

    std::optional<QString> text(const char* key) const {
        return ini_.value(QLatin1String(kSimulatorSection), QLatin1String(key));
    }

    // The message gives the key, the quoted value, the accepted range and the default that stays
    // in force.
    void bad(const char* key, const QString& value, const char* wants, const QString& def) {
        problems_ << u"LYRNEX.ini の [SIMULATOR] %1=%2 は使えません（%3）。既定値 %4 を使います。"_s
                         .arg(QLatin1String(key), quoted(value), QString::fromUtf8(wants), def);
    }

    // An absent key leaves field untouched and adds no message. A refused value reports field's
    // current value, with up to 12 significant digits, as the default kept.
    void real(const char* key, double& field, const std::function<bool(double)>& ok,
              const char* wants) {
        const auto t = text(key);
        if (!t) return;
        const auto v = number(*t);
        if (v && ok(*v))
            field = *v;
        else
            bad(key, *t, wants, QString::number(field, 'g', 12));
    }

    // Accepts only an integral value inside [lo, hi], so "3.0" gives 3 while "3.5" or "1e3"
    // outside the range is refused. The check runs on the double before the cast, so the cast
    // stays within Int's range when the bounds fit Int.
    template <typename Int>
    void whole(const char* key, Int& field, double lo, double hi, const char* wants) {
        double v = static_cast<double>(field);
        const auto t = text(key);
        if (!t) return;
        const auto n = number(*t);
        if (n && *n == std::floor(*n) && *n >= lo && *n <= hi) {
            v = *n;
            field = static_cast<Int>(v);
        } else {
            bad(key, *t, wants, QString::number(static_cast<qlonglong>(field)));
        }
    }

private:
    const SettingsFile& ini_;
    QStringList& problems_;
};

}  // namespace

std::optional<SimulatorSettings> readSimulatorSettings(const SettingsFile& ini,
                                                       QStringList& problems) {
    // Without the section there is no simulator at all, and no messages are added.
    if (!ini.hasSection(QLatin1String(kSimulatorSection))) return std::nullopt;
    SimulatorSettings s;
    Reader r(ini, problems);
    // Each value must describe a tester that can exist: a number far outside
    // these ranges (1e300 mm, a slit wider than the mirror) is a slip of the
    // pen and would make a picture without any shadow.
    auto within = [](double lo, double hi) {
        return [lo, hi](double v) { return v >= lo && v <= hi; };
    };

    r.real("MIRROR_D", s.mirror.diameter, within(10, 2000), "10～2000 mm");
    r.real("FL", s.mirror.focalLength, within(50, 50000), "50～50000 mm");
    r.real("CONIC", s.mirror.conic, within(-10, 10), "-10～10");
    // The table replaces the default only when it parses and every pair is within the bounds;
    // otherwise no zonal errors are simulated.
    if (const auto t = r.text("ZONAL")) {
        std::vector<std::pair<double, double>> table;
        const bool plausible =
            sim::parseZonalErrors(t->toLatin1().constData(), table) &&
            std::all_of(table.begin(), table.end(), [](const auto& e) {
                return e.first <= kMaxZonalRadiusMm && std::fabs(e.second) <= kMaxZonalErrorMm;
            });
        if (plausible)
            s.mirror.zonalErrors = std::move(table);
        else
            r.bad("ZONAL", *t, "半径:誤差 の組を半径の小さい順に、半径 0～1000 mm、誤差 ±1 mm 以内",
                  u"（なし）"_s);
    }
    r.real("ASTIG", s.mirror.astigNm, within(0, 10000), "0～10000 nm");
    r.real("ASTIG_DEG", s.mirror.astigDeg, within(-360, 360), "-360～360 度");
    r.real("ROTATION", s.mirror.rotationDeg, within(-360, 360), "-360～360 度");
    r.real("SLIT_W", s.look.slitWidth, within(0.001, 5), "0.001～5 mm");
    r.real("NOISE", s.look.noise, within(0, 255), "0～255");
    // The value is converted to percent so that both the range check and the default in the
    // message are in %. For example, GAIN_LR=20 is stored as 0.2, and a refused value divides the
    // old default back unchanged.
    if (r.text("GAIN_LR")) {
        double percent = s.look.gainLR * 100;
        r.real("GAIN_LR", percent, within(-50, 50), "-50～50 %");
        s.look.gainLR = percent / 100;
    }
    r.whole("DARK", s.look.dark, 0, 255, "整数 0～255");
    r.whole("BRIGHT", s.look.bright, 0, 255, "整数 0～255");
    r.whole("MIRROR_X", s.look.centreX, -1000, 1000, "整数 ピクセル");
    r.whole("MIRROR_Y", s.look.centreY, -1000, 1000, "整数 ピクセル");
    r.whole("MIRROR_R", s.look.radius, 1, 1000, "整数 1～1000 ピクセル");
    // The upper bound is 2^53, the largest range in which a double still holds every integer
    // exactly.
    r.whole("SEED", s.look.seed, 0, 9007199254740992.0, "0以上の整数");
    // Matching is trimmed and case-insensitive, so " Emulator" selects the emulator's file.
    if (const auto t = r.text("KNIFE")) {
        const QString k = t->trimmed().toLower();
        if (k == QLatin1String("emulator"))
            s.knifeFrom = SimulatorSettings::KnifeFrom::Emulator;
        else if (k == QLatin1String("program"))
            s.knifeFrom = SimulatorSettings::KnifeFrom::Program;
        else
            r.bad("KNIFE", *t, "emulator か program", u"program"_s);
    }
    // A blank name would leave no file to read, so it keeps the default name.
    if (const auto t = r.text("KNIFE_FILE")) {
        if (t->trimmed().isEmpty())
            r.bad("KNIFE_FILE", *t, "ファイル名", s.knifeFile);
        else
            s.knifeFile = t->trimmed();
    }
    r.real("ORIGIN_X", s.originX, within(-100, 100), "-100～100 mm");
    r.real("ORIGIN_Y", s.originY, within(-100, 100), "-100～100 mm");
    CameraTiming& c = s.timing;
    // 0 is accepted: it is the still mode, with a frame taken whenever one is asked for.
    r.real("FPS", c.fps, within(0, 1000), "0～1000 フレーム/秒（0 は毎回新しい画像）");
    r.whole("LATENCY", c.latency, 0, 10, "整数 0～10 フレーム");
    r.real("RING_UM", c.ringUm, within(0, 1000), "0～1000 µm");
    r.real("RING_MS", c.ringMs, within(0, 10000), "0～10000 ms");
    r.real("DRIFT_UM_MIN", c.driftUmPerMin, within(-1000, 1000), "-1000～1000 µm/分");
    r.real("SEEING_UM", c.seeingUm, within(0, 1000), "0～1000 µm");
    r.real("SEEING_MS", c.seeingMs, within(0, 10000), "0～10000 ms");
    return s;
}
