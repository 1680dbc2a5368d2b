#include "reduce/sixtests_input.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <optional>

#include "core/cp932.h"

namespace {

std::optional<double> number(const QString& token) {
    bool ok = false;
    const double v = token.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

QStringList tokens(const QString& line) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.split(blanks, Qt::SkipEmptyParts);
}

QString quoted(const QString& s) {
    const QString t = s.trimmed();
    return QLatin1Char('"') + (t.size() > 60 ? t.left(57) + QStringLiteral("...") : t) +
           QLatin1Char('"');
}

SixtestsParse fail(int line, const QString& what) {
    SixtestsParse p;
    p.error_line = line;
    p.error = what;
    return p;
}

QString mm(double v) { return QString::number(v, 'f', 4) + QStringLiteral(" mm"); }

}  // namespace

SixtestsParse parseSixtestsInput(const QByteArray& bytes) {
    QStringList lines = cp932::decode(bytes).split(QLatin1Char('\n'));
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    }
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
    const int count = static_cast<int>(lines.size());
    auto at = [&](int n) { return lines[n - 1]; };  // lines are numbered from 1

    SixtestsParse p;
    SixtestsInput& in = p.input;
    if (count < 1) return fail(1, QStringLiteral("the file is empty; expected a sixtests input"));

    // Line 2: "200 Primary diameter, mm." (DOS) or "200  0.0 Primary diameter, mm." (Windows).
    const QString diameterHint =
        QStringLiteral("expected the primary diameter in mm, as in \"200 Primary diameter, mm.\"");
    if (count < 2) return fail(2, QStringLiteral("missing line; ") + diameterHint);
    const QStringList t2 = tokens(at(2));
    const auto d = t2.isEmpty() ? std::nullopt : number(t2[0]);
    if (!d || !(*d > 0) || !at(2).contains(QStringLiteral("Primary diameter")))
        return fail(2, diameterHint + QStringLiteral(", found ") + quoted(at(2)));
    in.aperture_mm = *d;
    in.version = t2.size() > 1 && number(t2[1]) ? SixtestsInput::Version::Windows
                                                : SixtestsInput::Version::Dos;

    if (count < 3) return fail(3, QStringLiteral("missing line; expected \"Foucault\""));
    if (at(3).trimmed().compare(QStringLiteral("Foucault"), Qt::CaseInsensitive) != 0)
        return fail(3, QStringLiteral("expected \"Foucault\", found ") + quoted(at(3)));

    const QString sourceHint = QStringLiteral("expected \"0 moving source\"");
    if (count < 4) return fail(4, QStringLiteral("missing line; ") + sourceHint);
    const QStringList t4 = tokens(at(4));
    if (t4.isEmpty() || t4[0] != QStringLiteral("0")) {
        if (!t4.isEmpty() && number(t4[0]))
            return fail(4, QStringLiteral("only moving-source readings (\"0 moving source\") "
                                          "can be reduced, found ") +
                               quoted(at(4)));
        return fail(4, sourceHint + QStringLiteral(", found ") + quoted(at(4)));
    }

    const QString flHint =
        QStringLiteral("expected the focal length as in \"y, mm X, mm   FL=1000   MAX=4.9000\"");
    if (count < 5) return fail(5, QStringLiteral("missing line; ") + flHint);
    static const QRegularExpression flRe(QStringLiteral("FL=\\s*(\\S+)"));
    const auto m = flRe.match(at(5));
    const auto fl = m.hasMatch() ? number(m.captured(1)) : std::nullopt;
    if (!fl || !(*fl > 0)) return fail(5, flHint + QStringLiteral(", found ") + quoted(at(5)));
    in.fl_mm = *fl;

    // The zones: two numbers a line, up to the end line "* " of the Windows file.
    int n = 6;
    for (; n <= count; ++n) {
        const QString l = at(n);
        if (l.trimmed().startsWith(QLatin1Char('*'))) break;
        const QStringList t = tokens(l);
        const auto r = t.size() == 2 ? number(t[0]) : std::nullopt;
        const auto s = t.size() == 2 ? number(t[1]) : std::nullopt;
        if (!r || !s)
            return fail(n, QStringLiteral("expected two numbers, the zone radius and the knife "
                                          "reading in mm, as in \"93.3333    2004.9000\", found ") +
                               quoted(l));
        if (*r < 0) return fail(n, QStringLiteral("the zone radius is negative: ") + mm(*r));
        const std::size_t k = in.zone_mm.size();
        if (k >= 1 && *r == in.zone_mm[k - 1])
            return fail(n, QStringLiteral("zone radius ") + mm(*r) +
                               QStringLiteral(" repeats the zone of line ") +
                               QString::number(in.line[k - 1]));
        if (k >= 2) {
            const bool outwards = in.zone_mm[1] > in.zone_mm[0];
            if ((*r > in.zone_mm[k - 1]) != outwards)
                return fail(n, QStringLiteral("zone radius ") + mm(*r) +
                                   QStringLiteral(" is out of order: the zones of lines 6 to ") +
                                   QString::number(n - 1) +
                                   (outwards ? QStringLiteral(" go outwards")
                                             : QStringLiteral(" go inwards")) +
                                   QStringLiteral(" and must keep on so"));
        }
        in.zone_mm.push_back(*r);
        in.knife_mm.push_back(*s);
        in.line.push_back(n);
    }

    const bool win = in.version == SixtestsInput::Version::Windows;
    if (win) {
        if (n > count)
            return fail(n, QStringLiteral("missing line; expected the end line \"* \" of the "
                                          "Windows input"));
        const QString conicHint = QStringLiteral(
            "expected the conic target and radius, as in \" -1.0    0   Conic targets:  b, R (mm) "
            "\"");
        if (n + 1 > count) return fail(n + 1, QStringLiteral("missing line; ") + conicHint);
        const QStringList tc = tokens(at(n + 1));
        const auto b = tc.size() >= 2 ? number(tc[0]) : std::nullopt;
        const auto rc = tc.size() >= 2 ? number(tc[1]) : std::nullopt;
        if (!b || !rc || !at(n + 1).contains(QStringLiteral("Conic")))
            return fail(n + 1, conicHint + QStringLiteral(", found ") + quoted(at(n + 1)));
        in.K_target = *b;
        // A radius of 0 leaves it to the readings' FL; another one stands for it.
        if (*rc > 0) in.fl_mm = *rc / 2;
        if (n + 2 > count)
            return fail(n + 2, QStringLiteral("missing line; expected \" 1.0000  Measurement "
                                              "std deviation, mm \""));
    } else if (n <= count) {
        return fail(n, QStringLiteral("expected two numbers, the zone radius and the knife reading "
                                      "in mm; the DOS input has no end line \"*\""));
    }

    if (in.zone_mm.empty())
        return fail(6, QStringLiteral("no zone readings; expected at least two lines of zone "
                                      "radius and knife reading"));
    if (in.zone_mm.size() == 1)
        return fail(in.line[0], QStringLiteral("only one zone; at least two are needed to "
                                               "reduce the figure"));
    return p;
}
