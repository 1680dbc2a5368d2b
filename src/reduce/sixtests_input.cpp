#include "reduce/sixtests_input.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/cp932.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<double> number(const QString& token) {
    bool ok = false;
    const double v = token.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QStringList tokens(const QString& line) {
    static const QRegularExpression blanks(u"\\s+"_s);
    return line.split(blanks, Qt::SkipEmptyParts);
}

// Long lines are cut to 57 characters plus "...", which keeps each message near 60 characters of
// quoted text.
QString quoted(const QString& s) {
    const QString t = s.trimmed();
    return QLatin1Char('"') + (t.size() > 60 ? t.left(57) + u"..."_s : t) + QLatin1Char('"');
}

// Only the error fields are set; the input inside is left at its defaults.
SixtestsParse fail(int line, const QString& what) {
    SixtestsParse p;
    p.error_line = line;
    p.error = what;
    return p;
}

QString mm(double v) { return QString::number(v, 'f', 4) + u" mm"_s; }

}  // namespace

SixtestsParse parseSixtestsInput(const QByteArray& bytes) {
    // Every line, the last one too, ends in CR LF: a last line without its end
    // is a file cut short.
    qsizetype lastByte = bytes.size() - 1;
    while (lastByte >= 0 && QChar::isSpace(static_cast<unsigned char>(bytes[lastByte]))) --lastByte;
    // CR and LF count as blanks, so the test is whether any LF follows the last non-blank byte.
    // "2004.9\r\n" passes, but "2004.9" does not. A file that is empty or all blank passes here
    // and is refused below as empty.
    const bool lastLineEnded = lastByte < 0 || bytes.indexOf('\n', lastByte) >= 0;
    QStringList lines = cp932::decode(bytes).split(QLatin1Char('\n'));
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    }
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    const int count = static_cast<int>(lines.size());
    // lines[n - 1] is not checked against the size, so each call is made only after count >= n has
    // been tested.
    auto at = [&](int n) { return lines[n - 1]; };  // lines are numbered from 1
    if (!lastLineEnded)
        return fail(count,
                    u"the last line ends without its line end (CR LF): the file is cut short, "
                    "found "_s +
                        quoted(lines.back()));

    SixtestsParse p;
    SixtestsInput& in = p.input;
    if (count < 1) return fail(1, u"the file is empty; expected a sixtests input"_s);

    // Line 2: "200 Primary diameter, mm." (DOS) or "200  0.0 Primary diameter, mm." (Windows).
    const QString diameterHint =
        u"expected the primary diameter in mm, as in \"200 Primary diameter, mm.\""_s;
    if (count < 2) return fail(2, u"missing line; "_s + diameterHint);
    const QStringList t2 = tokens(at(2));
    const auto d = t2.isEmpty() ? std::nullopt : number(t2[0]);
    if (!d || !(*d > 0) || !at(2).contains(u"Primary diameter"_s))
        return fail(2, diameterHint + u", found "_s + quoted(at(2)));
    in.aperture_mm = *d;
    // "200  0.0 Primary diameter" gives 0.0, which makes the file Windows. In "200 Primary
    // diameter" the second token is not a number, which makes it DOS.
    const auto obstruction = t2.size() > 1 ? number(t2[1]) : std::nullopt;
    in.version = obstruction ? SixtestsInput::Version::Windows : SixtestsInput::Version::Dos;
    if (obstruction) in.obstruction_mm = *obstruction;

    if (count < 3) return fail(3, u"missing line; expected \"Foucault\""_s);
    if (at(3).trimmed().compare(u"Foucault"_s, Qt::CaseInsensitive) != 0)
        return fail(3, u"expected \"Foucault\", found "_s + quoted(at(3)));

    const QString sourceHint = u"expected \"0 moving source\""_s;
    if (count < 4) return fail(4, u"missing line; "_s + sourceHint);
    const QStringList t4 = tokens(at(4));
    const auto sourceCode = t4.isEmpty() ? std::nullopt : number(t4[0]);
    // A number other than 0 names another kind of test, and it gets its own message rather than
    // the format hint.
    if (!sourceCode || *sourceCode != 0) {
        if (sourceCode)
            return fail(4,
                        u"only moving-source readings (\"0 moving source\") "
                        "can be reduced, found "_s +
                            quoted(at(4)));
        return fail(4, sourceHint + u", found "_s + quoted(at(4)));
    }

    const QString flHint =
        u"expected the focal length as in \"y, mm X, mm   FL=1000   MAX=4.9000\""_s;
    if (count < 5) return fail(5, u"missing line; "_s + flHint);
    // The value runs up to the next blank, so "FL=1000   MAX=4.9000" captures 1000, and "FL= 1000"
    // works as well.
    static const QRegularExpression flRe(u"FL=\\s*(\\S+)"_s);
    const auto m = flRe.match(at(5));
    const auto fl = m.hasMatch() ? number(m.captured(1)) : std::nullopt;
    if (!fl || !(*fl > 0)) return fail(5, flHint + u", found "_s + quoted(at(5)));
    in.fl_mm = *fl;
    static const QRegularExpression maxRe(u"MAX=\\s*(\\S+)"_s);
    const auto mx = maxRe.match(at(5));
    const auto zone1 = mx.hasMatch() ? number(mx.captured(1)) : std::nullopt;
    // MAX is optional; a missing or non-positive value leaves max_correction_mm as it was, so the
    // DOS check below is skipped.
    if (zone1 && *zone1 > 0) in.max_correction_mm = *zone1;

    // The zones: two numbers a line, up to the end line "* " of the Windows file.
    int n = 6;
    for (; n <= count; ++n) {
        const QString l = at(n);
        if (l.trimmed().startsWith(QLatin1Char('*'))) break;
        const QStringList t = tokens(l);
        // Two numbers; what follows them, when it is not a number, is a comment.
        const bool shape = t.size() == 2 || (t.size() > 2 && !number(t[2]));
        const auto r = shape ? number(t[0]) : std::nullopt;
        const auto s = shape ? number(t[1]) : std::nullopt;
        if (!r || !s)
            return fail(n,
                        u"expected two numbers, the zone radius and the knife "
                        "reading in mm, as in \"93.3333    2004.9000\", found "_s +
                            quoted(l));
        if (*r < 0) return fail(n, u"the zone radius is negative: "_s + mm(*r));
        in.zone_mm.push_back(*r);
        in.knife_mm.push_back(*s);
        // The file line of each zone is kept so later messages can point at it.
        in.line.push_back(n);
    }

    const bool win = in.version == SixtestsInput::Version::Windows;
    if (win) {
        if (n > count)
            return fail(n,
                        u"missing line; expected the end line \"* \" of the "
                        "Windows input"_s);
        const QString conicHint =
            u"expected the conic target and radius, as in \" -1.0    0   Conic targets:  b, R (mm) "
            "\""_s;
        if (n + 1 > count) return fail(n + 1, u"missing line; "_s + conicHint);
        const QStringList tc = tokens(at(n + 1));
        const auto b = tc.size() >= 2 ? number(tc[0]) : std::nullopt;
        const auto rc = tc.size() >= 2 ? number(tc[1]) : std::nullopt;
        if (!b || !rc || !at(n + 1).contains(u"Conic"_s))
            return fail(n + 1, conicHint + u", found "_s + quoted(at(n + 1)));
        // The conic's b is stored directly as K_target.
        if (*rc < 0)
            return fail(n + 1, u"the radius of the conic target is negative ("_s + mm(*rc) +
                                   u"); 0 takes the focal length of line 5"_s);
        in.K_target = *b;
        in.conic_given = true;
        // A radius of 0 leaves it to the readings' FL; another one stands for it.
        if (*rc > 0) in.fl_mm = *rc / 2;
        // The line after the conic is required to exist, but its contents are not read.
        if (n + 2 > count)
            return fail(n + 2,
                        u"missing line; expected \" 1.0000  Measurement "
                        "std deviation, mm \""_s);
    } else if (n <= count) {
        return fail(n,
                    u"expected two numbers, the zone radius and the knife reading "
                    "in mm; the DOS input has no end line \"*\""_s);
    }

    // The DOS input has no end line: its header's MAX (zone 1's correction
    // r1^2 / 4 FL, FL written to the mm and MAX to 4 decimals) says how far out
    // zone 1 lies, and a file cut at a line end lacks it.
    if (!win && in.max_correction_mm > 0 && !in.zone_mm.empty()) {
        // The header values are rounded, so the smallest zone 1 they allow is taken, using FL -
        // 0.5 and MAX - 0.00005. FL 1000 and MAX 4.9 give r1 = sqrt(4 x 999.5 x 4.89995), about
        // 139.964 mm, while the message prints the nominal sqrt(4 x 1000 x 4.9) = 140.00.
        const double r1 = std::sqrt(4 * (in.fl_mm - 0.5) * (in.max_correction_mm - 0.00005));
        const double outer = *std::max_element(in.zone_mm.begin(), in.zone_mm.end());
        // A header that puts zone 1 off the mirror is the reduction's to refuse.
        if (outer < r1 - 0.0001 && r1 <= in.aperture_mm / 2)
            return fail(
                count + 1,
                u"missing line; the header's MAX= (line 5) puts zone 1 at r = "_s +
                    QString::number(std::sqrt(4 * in.fl_mm * in.max_correction_mm), 'f', 2) +
                    u" mm but the zones end at r = "_s + mm(outer) + u": is the file cut short?"_s);
    }

    if (in.zone_mm.empty())
        return fail(6,
                    u"no zone readings; expected at least two lines of zone "
                    "radius and knife reading"_s);
    if (in.zone_mm.size() == 1)
        return fail(in.line[0],
                    u"only one zone; at least two are needed to "
                    "reduce the figure"_s);
    return p;
}
