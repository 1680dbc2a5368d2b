#include "sim/simulator_settings.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "core/settings_file.h"

using namespace Qt::StringLiterals;

namespace {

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

// Reads one key into `field`; a value that is not a number in range leaves
// the default and adds the message naming the key and what it wants.
class Reader {
public:
    Reader(const SettingsFile& ini, QStringList& problems) : ini_(ini), problems_(problems) {}

    std::optional<QString> text(const char* key) const {
        return ini_.value(QLatin1String(kSimulatorSection), QLatin1String(key));
    }

    void bad(const char* key, const QString& value, const char* wants, const QString& def) {
        problems_ << u"LYRNEX.ini の [SIMULATOR] %1=%2 は使えません（%3）。既定値 %4 を使います。"_s
                         .arg(QLatin1String(key), value, QString::fromUtf8(wants), def);
    }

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
    if (!ini.hasSection(QLatin1String(kSimulatorSection))) return std::nullopt;
    SimulatorSettings s;
    Reader r(ini, problems);
    auto positive = [](double v) { return v > 0; };
    auto any = [](double) { return true; };

    r.real("MIRROR_D", s.mirror.diameter, positive, "0より大きい数 mm");
    r.real("FL", s.mirror.focalLength, positive, "0より大きい数 mm");
    r.real("CONIC", s.mirror.conic, any, "数");
    if (const auto t = r.text("ZONAL")) {
        if (!sim::parseZonalErrors(t->toLatin1().constData(), s.mirror.zonalErrors))
            r.bad("ZONAL", *t, "半径:誤差 の組を半径の小さい順に、mm", u"（なし）"_s);
    }
    r.real("SLIT_W", s.look.slitWidth, positive, "0より大きい数 mm");
    r.real(
        "NOISE", s.look.noise, [](double v) { return v >= 0 && v <= 255; }, "0～255");
    r.whole("DARK", s.look.dark, 0, 255, "整数 0～255");
    r.whole("BRIGHT", s.look.bright, 0, 255, "整数 0～255");
    r.whole("MIRROR_X", s.look.centreX, -1000, 1000, "整数 ピクセル");
    r.whole("MIRROR_Y", s.look.centreY, -1000, 1000, "整数 ピクセル");
    r.whole("MIRROR_R", s.look.radius, 1, 1000, "整数 1～1000 ピクセル");
    r.whole("SEED", s.look.seed, 0, 9007199254740992.0, "0以上の整数");
    if (const auto t = r.text("KNIFE")) {
        const QString k = t->trimmed().toLower();
        if (k == QLatin1String("emulator"))
            s.knifeFrom = SimulatorSettings::KnifeFrom::Emulator;
        else if (k == QLatin1String("program"))
            s.knifeFrom = SimulatorSettings::KnifeFrom::Program;
        else
            r.bad("KNIFE", *t, "emulator か program", u"program"_s);
    }
    if (const auto t = r.text("KNIFE_FILE")) {
        if (t->trimmed().isEmpty())
            r.bad("KNIFE_FILE", *t, "ファイル名", s.knifeFile);
        else
            s.knifeFile = t->trimmed();
    }
    r.real("ORIGIN_X", s.originX, any, "数 mm");
    r.real("ORIGIN_Y", s.originY, any, "数 mm");
    return s;
}
