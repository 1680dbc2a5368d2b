/*
 * Writes a measured figure in three exchange formats: the r, z text, the revolved .wft wavefront
 * map and a CSV of the readings. It also reads r, z text back, in memory or from a file. The wft
 * map samples the reduction's wavefront through profileAt, which interpolates linearly between the
 * grid radii. parseRzText checks the text line by line and stops at the first bad line. On failure
 * it returns no points at all, only the line number and the reason.
 */
#include "history/figure_exchange.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "reduce/figure_text.h"

using namespace Qt::StringLiterals;

namespace {

QString num(double v, int decimals) { return figureNumber(v, decimals); }

QString cell(double v, int decimals) {
    // Non-finite values become empty cells, so the CSV shows unknown values as blanks rather than
    // "nan".
    return std::isfinite(v) ? QString::number(v, 'f', decimals) : QString();
}

QString dateText(const QDateTime& d) {
    // An invalid date is written as "unknown".
    return d.isValid() ? d.toString(u"yyyy-MM-dd HH:mm"_s) : u"unknown"_s;
}

// 4 << 20 = 4 194 304 bytes, the 4 MiB limit of readRzFile.
constexpr qint64 kMaxRzBytes = 4 << 20;

}  // namespace

QString mirrorText(const ReductionInput& in) {
    // A non-positive aperture gives "?" instead of dividing by it. An aperture of 150 with fl 1200
    // gives f/8 and R 2400.
    const QString ratio = in.aperture_mm > 0 ? num(in.fl_mm / in.aperture_mm, 2) : u"?"_s;
    return u"%1 mm f/%2, R %3 mm"_s.arg(num(in.aperture_mm, 1), ratio, num(2 * in.fl_mm, 1));
}

double profileAt(const std::vector<double>& r_mm, const std::vector<double>& v, double r) {
    // The negated comparisons also refuse a NaN r. An empty profile or one of mismatched sizes
    // gives NaN too.
    if (r_mm.empty() || v.size() != r_mm.size() || !(r >= r_mm.front()) || !(r <= r_mm.back()))
        return std::nan("");
    const auto hi = std::lower_bound(r_mm.begin(), r_mm.end(), r);
    const auto k = static_cast<std::size_t>(hi - r_mm.begin());
    // k is 0 only when r equals the first radius. An exact grid hit returns its value without
    // interpolating.
    if (k == 0 || r_mm[k] == r) return v[k];
    const double r0 = r_mm[k - 1], r1 = r_mm[k];
    // Example: with radii {0, 10, 20}, values {0, 5, 9} and r = 15, k is 2, w is 0.5 and the
    // result is 5 + 0.5 × 4 = 7. The guard only keeps a zero interval from being divided by.
    const double w = r1 > r0 ? (r - r0) / (r1 - r0) : 1.0;
    return v[k - 1] + w * (v[k] - v[k - 1]);
}

QStringList rzFileLines(const MeasuredFigure& m) {
    const Reduction& r = m.figure();
    const ReductionInput& in = m.input();
    QStringList l;
    l << u"# LYRNEX mirror figure: %1"_s.arg(m.name);
    l << u"# mirror: %1"_s.arg(mirrorText(in));
    l << u"# date: %1"_s.arg(dateText(m.taken));
    l << u"# wavelength: %1 nm"_s.arg(num(r.wavelength_nm, 1));
    // The target conic is written as the negative of e_target.
    l << u"# target conic K: %1, best-fit conic K: %2"_s.arg(num(-in.e_target, 4), num(r.K_fit, 4));
    l << u"# wavefront P-V %1 nm, RMS %2 nm; Strehl ratio %3"_s.arg(
        num(r.pv_nm, 1), num(r.rms_nm, 1), num(r.strehl_exact, 3));
    // Newlines in the note become spaces, so the note stays on one header line.
    if (!m.note.isEmpty()) l << u"# note: "_s + QString(m.note).replace(u'\n', u' ');
    l << u"# r (mm), z (nm): surface height above the target conic, piston and focus removed"_s;
    // error_mm × 1e6 turns mm into nm. A 101-point grid gives eleven lines, at k = 0, 10, …, 100.
    for (std::size_t k = 0; k < r.r_mm.size(); k += 10)
        l << num(r.r_mm[k], 3) + u' ' + num(r.error_mm[k] * 1e6, 3);
    return l;
}

QByteArray wftFileBytes(const MeasuredFigure& m, int size) {
    // Sizes below 256 are raised to 256.
    size = std::max(size, 256);
    const Reduction& r = m.figure();
    const double a = m.input().aperture_mm / 2;
    // For 256 pixels the centre is 127.5 and the radius 127, so the pupil stops one pixel short of
    // each edge. d / radius × a maps a pixel's distance to a radius in mm on the mirror.
    const double centre = (size - 1) / 2.0;
    const double radius = size / 2.0 - 1;
    const double lambda = r.wavelength_nm;
    QByteArray out;
    out.reserve(size * size * 12 + 200);
    out += QByteArray::number(size) + '\n' + QByteArray::number(size) + '\n';
    // Rows go out from the last to the first, as the layout in the header requires.
    for (int row = size - 1; row >= 0; --row) {
        for (int col = 0; col < size; ++col) {
            const double d = std::hypot(col - centre, row - centre);
            double v = 0;
            if (d <= radius) {
                const double w = profileAt(r.r_mm, r.wavefront_nm, d / radius * a);
                // Pixels beyond the profile's radii stay 0. The others are divided by the
                // wavelength to give waves.
                if (std::isfinite(w)) v = w / lambda;
            }
            out += QByteArray::number(v, 'g', 10) + '\n';
        }
    }
    const QByteArray c = QByteArray::number(centre, 'f', 1);
    const QByteArray rr = QByteArray::number(radius, 'f', 1);
    out += "outside ellipse " + c + ' ' + c + ' ' + rr + ' ' + rr + '\n';
    out += "DIAM " + QByteArray::number(m.input().aperture_mm, 'f', 3) + '\n';
    out += "ROC " + QByteArray::number(r.R_mm, 'f', 3) + '\n';
    out += "Lambda " + QByteArray::number(lambda, 'f', 3) + '\n';
    out += "Do Not use null\n";
    return out;
}

QStringList readingsCsvLines(const MeasuredFigure& m) {
    QStringList l;
    l << u"record,zone,zone_mm,knife_x_mm,knife_y_mm,set,time_s,se_mm,rejected"_s;
    for (const FigureReading& g : m.readings) {
        QStringList c;
        // A zone number or set of 0 or less is left empty.
        c << QString::number(g.number) << (g.zone_no > 0 ? QString::number(g.zone_no) : QString())
          << cell(g.zone_mm, 4) << cell(g.knife_x_mm, 4) << cell(g.knife_y_mm, 6)
          << (g.set > 0 ? QString::number(g.set) : QString()) << cell(g.time_s, 3)
          << cell(g.se_mm, 6) << (g.rejected ? u"1"_s : u"0"_s);
        l << c.join(u',');
    }
    return l;
}

RzParse parseRzText(const QByteArray& bytes, const QString& name) {
    RzParse p;
    p.profile.name = name;
    const QString text = QString::fromUtf8(bytes);
    // Splitting on LF alone still reads CRLF text, because trimmed() removes the trailing CR.
    const QStringList lines = text.split(u'\n');
    static const QRegularExpression sep(u"[\\s,;]+"_s);
    // The partial profile is cleared, so a failed parse never hands back points.
    auto fail = [&p](int line, const QString& why) {
        p.error_line = line;
        p.error = why;
        p.profile.r_mm.clear();
        p.profile.z_nm.clear();
        return p;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const QString s = lines[i].trimmed();
        if (s.isEmpty() || s.startsWith(u'#')) continue;
        const QStringList f = s.split(sep, Qt::SkipEmptyParts);
        bool okR = false, okZ = false;
        const double r = f.size() == 2 ? f[0].toDouble(&okR) : 0;
        const double z = f.size() == 2 ? f[1].toDouble(&okZ) : 0;
        // A long line is quoted as its first 40 characters and an ellipsis.
        const QString shown = s.size() > 40 ? s.left(40) + u"…"_s : s;
        if (f.size() != 2 || !okR || !okZ)
            return fail(line,
                        u"expected two numbers, r in mm and z in nm, not \"%1\""_s.arg(shown));
        if (!std::isfinite(r) || !std::isfinite(z))
            return fail(line, u"r and z must be finite numbers, not \"%1\""_s.arg(shown));
        // A radius of 0, the centre, is accepted.
        if (r < 0) return fail(line, u"the radius %1 mm is negative"_s.arg(f[0]));
        // Radii must strictly increase: 10 followed by 10 fails just as 10 followed by 9 does.
        if (!p.profile.r_mm.empty() && !(r > p.profile.r_mm.back()))
            return fail(line, u"the radius %1 mm does not follow %2 mm: radii must increase"_s.arg(
                                  f[0], QString::number(p.profile.r_mm.back())));
        p.profile.r_mm.push_back(r);
        p.profile.z_nm.push_back(z);
    }
    if (p.profile.r_mm.size() < 2)
        return fail(static_cast<int>(lines.size()),
                    u"fewer than two points (r in mm, z in nm) in the file"_s);
    return p;
}

RzParse readRzFile(const QString& path) {
    RzParse p;
    const QFileInfo info(path);
    auto fail = [&](const QString& why) {
        p.error = why;
        return p;
    };
    if (!info.exists()) return fail(u"%1 does not exist"_s.arg(path));
    if (!info.isFile()) return fail(u"%1 is not a regular file"_s.arg(path));
    // The size is checked before opening, so an oversized file is never read.
    if (info.size() > kMaxRzBytes)
        return fail(u"%1 is larger than 4 MiB; an r, z text is a few kB"_s.arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(u"cannot read %1: %2"_s.arg(path, f.errorString()));
    // Reading at most one byte over the limit bounds the read even if the file grew after the size
    // check.
    return parseRzText(f.read(kMaxRzBytes + 1), info.fileName());
}
