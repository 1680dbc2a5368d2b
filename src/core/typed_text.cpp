/*
 * Reads and quotes the text of number boxes. Strict whole numbers take only an optional sign and
 * digits, and a range check narrows them. Loose readings take the longest number at the start of
 * the text, and rounding with its own range check builds on that. Quoting shortens a text and
 * flattens its control characters for use inside a message.
 */
#include "core/typed_text.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/numfmt.h"

using namespace Qt::StringLiterals;

namespace {
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}  // namespace

std::optional<std::int64_t> wholeNumber(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) ++i;
    // A lone sign, or an empty or all-blank text, has no digits and gives nothing.
    if (i == s.size()) return std::nullopt;
    std::int64_t v = 0;
    for (qsizetype k = i; k < s.size(); ++k) {
        if (s[k] < QLatin1Char('0') || s[k] > QLatin1Char('9')) return std::nullopt;
        // Each step caps the value at 2^40, so no run of digits can overflow: twenty nines give
        // 1099511627776, which wholeNumberIn then turns down for any int32 range.
        v = std::min<std::int64_t>(std::int64_t(1) << 40, v * 10 + (s[k].unicode() - '0'));
    }
    return s[0] == QLatin1Char('-') ? -v : v;
}

std::optional<std::int32_t> wholeNumberIn(const QString& text, std::int32_t lo, std::int32_t hi) {
    const auto v = wholeNumber(text);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

bool hasControlCharacter(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
}

QString quotedEntry(const QString& text, int max) {
    QString r = text;
    if (r.size() > max) {
        qsizetype n = max;
        if (r[n - 1].isHighSurrogate()) --n;  // never half a character
        r = r.left(n) + u"…"_s;
    }
    // A line break or tab would make the message taller or wider than what
    // it quotes: each control character shows as its picture (␊ for LF).
    for (QChar& c : r) {
        // U+2400 plus the code is its control picture: a tab (9) becomes U+2409 ␉, and DEL gets
        // U+2421.
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return r;
}

double leadingNumber(const QString& text) { return leadingNumberIfAny(text).value_or(0); }

std::optional<double> leadingNumberIfAny(const QString& text) {
    std::string s;  // the number's characters without blanks, in C syntax
    int i = 0;
    const int n = static_cast<int>(text.size());
    auto skip = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    auto digits = [&] {
        bool any = false;
        // skip() runs before every test and after every digit, so blanks between digits never
        // reach s.
        for (skip(); i < n && isDigit(text[i]); skip()) {
            s += static_cast<char>(text[i++].unicode());
            any = true;
        }
        return any;
    };
    skip();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        s += static_cast<char>(text[i++].unicode());
    bool mantissa = digits();
    skip();
    if (i < n && text[i] == QLatin1Char('.')) {
        s += '.';
        ++i;
        // A digit on either side of the point is enough: ".5" and "5." count, but a lone "." does
        // not.
        mantissa = digits() || mantissa;
    }
    if (!mantissa) return std::nullopt;
    skip();
    // d and D mark an exponent just as e does and are passed to strtod as 'e': "1.5d2" gives 150.
    if (i < n && u"eEdD"_s.contains(text[i])) {
        std::string keep = s;
        const int at = i;
        s += 'e';
        ++i;
        skip();
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            s += static_cast<char>(text[i++].unicode());
        // An exponent letter with no digits after it is given back, so "3e" and "3e+" both read as
        // 3.
        if (!digits()) {
            s = keep;
            i = at;
        }
    }
    return std::strtod(s.c_str(), nullptr);  // an exponent too large gives infinity
}

std::optional<std::int64_t> typedInteger(const QString& text, std::int64_t lo, std::int64_t hi) {
    const double v = leadingNumber(text);
    // Compare before rounding so that a huge value cannot overflow the conversion.
    if (!(v > static_cast<double>(lo) - 1.0 && v < static_cast<double>(hi) + 1.0))
        return std::nullopt;
    // With lo 0, -0.5 passes the wide check and rounds half-even to 0, so it is accepted; with hi
    // 10, 10.6 passes it but rounds to 11 and is turned down here.
    const std::int64_t r = roundHalfEven(v);
    if (r < lo || r > hi) return std::nullopt;
    return r;
}
