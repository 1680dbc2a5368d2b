#include "app/settings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

#include "core/cp932.h"
#include "core/settings_file.h"
#include "core/settings_table.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/curpos.h"
#include "core/windows/main_window.h"

using namespace Qt::StringLiterals;

namespace {

template <typename T>
T clampTo(std::int64_t v) {
    return static_cast<T>(
        std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// A number read into a member of type T: first within the member's range (a
// double member holds a 32-bit whole number), then within the setting's own.
template <typename T>
T readNumber(const Setting& s, std::int64_t v) {
    using Held = std::conditional_t<std::is_same_v<T, double>, std::int32_t, T>;
    v = clampTo<Held>(v);
    if (v < s.lo || v > s.hi)
        v = s.outOfRange == Setting::OutOfRange::Default ? static_cast<std::int64_t>(s.def)
                                                         : std::clamp(v, s.lo, s.hi);
    return static_cast<T>(v);
}

// Each key is applied to the tester before the next is read.
void readOne(TesterState& st, const Setting& s, const SettingsFile& f) {
    const QString section = QLatin1String(s.section), key = QString::fromUtf8(s.key);
    std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(st.*m)>;
            if constexpr (std::is_same_v<T, QString>) {
                const QString def = QString::fromUtf8(s.defText);
                QString v = f.readText(section, key, def, s.maxLen);
                if (s.emptyIsDefault && v.isEmpty()) v = def;
                // No text key holds a control character (a tab in the data
                // files' prefix, an escape sent to the controller at opening).
                if (hasControlCharacter(v)) v = def;
                st.*m = v;
            } else {
                st.*m = readNumber<T>(s, f.readInt(section, key, static_cast<std::int64_t>(s.def)));
            }
        },
        s.member);
}

bool atDefault(const TesterState& st, const Setting& s) {
    return std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(st.*m)>;
            if constexpr (std::is_same_v<T, QString>)
                return st.*m == QString::fromUtf8(s.defText);
            else
                return static_cast<double>(st.*m) == s.def;
        },
        s.member);
}

// The text a key is written with; nothing leaves the key as it stands.
std::optional<QString> writtenText(const Tester& t, const Setting& s) {
    const TesterState& st = t.st;
    return std::visit(
        [&](auto m) -> std::optional<QString> {
            using T = std::remove_cvref_t<decltype(st.*m)>;
            if constexpr (std::is_same_v<T, QString>) {
                if (s.source != Setting::Source::TextBox) return st.*m;
                // A text that code page 932 cannot hold would come back as
                // something else (a prefix as another path): the file keeps the
                // last one it could hold (the operator was told when it was typed).
                const QString& shown = t.ui[*s.shownIn].text;
                if (!cp932::canEncode(shown)) return std::nullopt;
                return shown;
            } else if constexpr (std::is_same_v<T, double>) {
                return iniDouble(st.*m);
            } else {
                switch (s.source) {
                    case Setting::Source::Bar:
                        return iniInt(t.ui[*s.shownIn].value);
                    case Setting::Source::NumberBox: {
                        // What the operator sees in the box; when it does not
                        // hold a number of 16 bits, the last number it held.
                        const auto typed = wholeNumberIn(t.ui[*s.shownIn].text, -32768, 32767);
                        return iniInt(typed ? *typed : st.*m);
                    }
                    default:
                        return iniInt(st.*m);
                }
            }
        },
        s.member);
}

}  // namespace

QString iniInt(std::int64_t v) {
    return v < 0 ? QString::number(v) : QLatin1Char(' ') + QString::number(v);
}

QString decimalText(double v) {
    if (!std::isfinite(v) || v == 0) return u"0"_s;
    std::array<char, 400> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
    if (r.ec != std::errc()) return QString::number(v, 'g', 17);
    return QString::fromLatin1(buf.data(), static_cast<qsizetype>(r.ptr - buf.data()));
}

QString iniDouble(double v) {
    const QString s = decimalText(v);
    return s.startsWith(QLatin1Char('-')) ? s : QLatin1Char(' ') + s;
}

void ReadSettings(Tester& t) { ReadSettings(t, SettingsFile::load(t.app.ini_path)); }

void ReadSettings(Tester& t, const SettingsFile& f) {
    TesterState& s = t.st;
    t.app.pn_keys = false;
    for (const Setting* setting : settingsReadOrder()) {
        readOne(s, *setting, f);
        if (setting->writtenWhenUsed)
            t.app.pn_keys = t.app.pn_keys || f.value(QLatin1String(setting->section),
                                                     QString::fromUtf8(setting->key))
                                                 .has_value();
    }

    // What the windows show of the settings just read.
    Form& m = t.main();
    if (s.BACKF_SB == 1) m[MainWindow::Label45].text = u"一方向位置決めあり"_s;
    t.ui[CURPOS::Text2].text = QString::number(s.cmax);
    m[MainWindow::Timer1].value = s.rf_rate;  // the interval only: the timer starts last
    m[MainWindow::Text9].text = decimalText(filterCoefficient(s));
    m[MainWindow::Text10].text = QString::number(s.GOVAL);
    m[MainWindow::Check2].checked = s.GOSIGN == 1 ? 1 : 0;
    m[MainWindow::Text1].text = s.EXCEL_SHEET;

    // Where each port name leads on this machine; never written back.
    const QString ports = u"PORTS"_s;
    s.ports_map.clear();
    for (int n = 1; n <= 9; ++n) {
        const QString com = u"COM%1"_s.arg(n);
        const QString path = f.readText(ports, com, {}, kPathKeyMax);
        if (!path.isEmpty()) s.ports_map.insert(com, path);
    }
}

void WriteSettings(Tester& t) {
    SettingsFile f = SettingsFile::load(t.app.ini_path);
    WriteSettings(t, f);
    f.save(t.app.ini_path);  // a failed write is ignored
}

void WriteSettings(Tester& t, SettingsFile& f) {
    const TesterState& s = t.st;
    // The keys written only once used: once the file held one of them, or
    // one of them left its default.
    bool used = t.app.pn_keys;
    for (const Setting& setting : settingsTable())
        used = used || (setting.writtenWhenUsed && !atDefault(s, setting));
    for (const Setting* setting : settingsWriteOrder()) {
        if (setting->writtenWhenUsed && !used) continue;
        if (const auto text = writtenText(t, *setting))
            f.writeText(QLatin1String(setting->section), QString::fromUtf8(setting->key), *text);
    }

    // [PORTS]: only the entries the port choice of MOTER set this run; every
    // other line of the section stays as the operator wrote it.
    const QString ports = u"PORTS"_s;
    for (const QString& com : s.ports_changed) f.writeText(ports, com, s.ports_map.value(com));
}
