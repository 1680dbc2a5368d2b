#include "core/numfmt.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Digits of |v| rounded half-up to `decimals` places, from its 15 significant
// decimal digits (the precision a double holds exactly).
std::string roundedDigits(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // buf: d.dddddddddddddde[+-]XX
    std::string mant;
    mant += buf[0];
    mant.append(buf + 2, 14);
    const int exp = std::atoi(std::strchr(buf, 'e') + 1);
    // Number = 0.mant x 10^(exp+1). Build integer string of round(|v| x 10^decimals).
    const int point = exp + 1 + decimals;  // digits of mant that lie before the cut
    std::string kept;
    bool up = false;
    if (point <= 0) {
        kept = "0";
        up = (point == 0 && mant[0] >= '5');
    } else if (point >= static_cast<int>(mant.size())) {
        kept = mant + std::string(static_cast<std::size_t>(point) - mant.size(), '0');
    } else {
        kept = mant.substr(0, static_cast<std::size_t>(point));
        up = mant[static_cast<std::size_t>(point)] >= '5';
    }
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
            kept[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    const auto nz = kept.find_first_not_of('0');
    return nz == std::string::npos ? std::string("0") : kept.substr(nz);
}

}  // namespace

QString fmt(double value, const char* mask) {
    if (!std::isfinite(value)) return u"0"_s;
    const char* dot = std::strchr(mask, '.');
    const int intWidth = dot ? static_cast<int>(dot - mask) : static_cast<int>(std::strlen(mask));
    const int decimals = dot ? static_cast<int>(std::strlen(dot + 1)) : 0;
    std::string digits = roundedDigits(value, decimals);
    if (static_cast<int>(digits.size()) < decimals + 1)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    std::string ip = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fp = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    if (static_cast<int>(ip.size()) < intWidth)
        ip.insert(0, static_cast<std::size_t>(intWidth) - ip.size(), '0');
    std::string out = ip;
    if (decimals > 0) out += "." + fp;
    // A negative value keeps its sign in front of the zeros it rounds to
    // ("-000", "-0.00"); -0 is no negative value.
    if (value < 0) out.insert(0, "-");
    return QString::fromStdString(out);
}

QString fmtDate(const QDate& d) { return d.toString(u"yyyy/MM/dd"_s); }
QString fmtTime(const QTime& t) { return t.toString(u"hh:mm:ss"_s); }

std::int64_t roundHalfEven(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }
