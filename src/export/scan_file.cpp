/*
 * Writes a sweep's table as fixed text lines and reads such a file back into a ScanTable. The
 * writer emits eight header lines in a fixed order (title, mirror, time, rotation, settings,
 * missing radii, count, column header), then one row per radius. The parser checks the same lines
 * in the same order, and `at` tracks the current line for the error text. The conic constant is
 * stored as K = -e_target and the step in millimetres, so both conversions are reversed on
 * reading.
 */
#include "export/scan_file.h"

#include <QRegularExpression>
#include <cmath>

#include "core/cp932.h"

using namespace Qt::StringLiterals;

namespace {

// Fixed-point notation with exactly the given number of decimals, never exponent form.
QString num(double v, int decimals) { return QString::number(v, 'f', decimals); }

const QString kColumns = u"    半径/mm       Y/mm      SE/mm    傾き/(階調/mm)"_s;

}  // namespace

QStringList scanFileLines(const ScanTable& t) {
    QStringList out;
    out << QString::fromUtf8(kScanFileTitle);
    // K is written as -e_target, so e_target 1 appears as "-1.0000000".
    out << u"鏡: 直径 %1 mm, 焦点距離 %2 mm, 円錐定数 K %3"_s.arg(
        num(t.aperture_mm, 3), num(t.fl_mm, 3), num(-t.e_target, 7));
    out << u"日時: %1"_s.arg(t.taken.toString(u"yyyy/MM/dd HH:mm:ss"_s));
    out << u"鏡の回転: %1 度"_s.arg(num(t.rotation_deg, 1));
    // step_um 250 is written as "0.250".
    out << u"設定: ステップ %1 mm, NSAMP %2"_s.arg(num(t.step_um / 1000.0, 3)).arg(t.nsamp);
    QStringList missing;
    for (double r : t.missing_mm) missing << num(r, 4);
    // An empty list is written as a fixed word, and the parser checks for that same word.
    out << u"交差しなかった半径/mm: %1"_s.arg(missing.isEmpty() ? u"なし"_s : missing.join(u' '));
    out << u"半径の数: %1"_s.arg(t.rows.size());
    out << kColumns;
    // Positive field widths pad on the left so the numbers line up under kColumns; the parser
    // splits on blanks and ignores the widths.
    for (const ScanRow& r : t.rows)
        out << u"%1 %2 %3 %4"_s.arg(num(r.rho_mm, 4), 11)
                   .arg(num(r.y_mm, 6), 10)
                   .arg(num(r.se_mm, 6), 10)
                   .arg(num(r.slope, 3), 12);
    return out;
}

std::optional<ScanTable> parseScanFile(const QByteArray& bytes, QString* error) {
    const QStringList lines = cp932::decode(bytes).split(u"\r\n"_s);
    int at = 0;
    auto fail = [&](const QString& why) -> std::optional<ScanTable> {
        if (error) *error = u"%1 行目: %2"_s.arg(at + 1).arg(why);
        return std::nullopt;
    };
    // A line past the end reads as empty, so a short file fails the next line's check instead of
    // indexing out of range.
    auto line = [&](int i) { return i < lines.size() ? lines[i] : QString(); };
    auto toNumber = [](const QString& s, double& v) {
        bool ok = false;
        v = s.toDouble(&ok);
        return ok && std::isfinite(v);
    };
    if (line(0) != QString::fromUtf8(kScanFileTitle))
        return fail(u"全径スキャンのファイルではありません"_s);
    ScanTable t;
    at = 1;
    static const QRegularExpression mirror(
        uR"(^鏡: 直径 (\S+) mm, 焦点距離 (\S+) mm, 円錐定数 K (\S+)$)"_s);
    auto m = mirror.match(line(1));
    double k = 0;
    if (!m.hasMatch() || !toNumber(m.captured(1), t.aperture_mm) ||
        !toNumber(m.captured(2), t.fl_mm) || !toNumber(m.captured(3), k))
        return fail(u"鏡の行が読めません"_s);
    t.e_target = -k;
    at = 2;
    if (!line(2).startsWith(u"日時: "_s)) return fail(u"日時の行が読めません"_s);
    // mid(4) skips the four characters of the "日時: " prefix checked just above.
    t.taken = QDateTime::fromString(line(2).mid(4), u"yyyy/MM/dd HH:mm:ss"_s);
    if (!t.taken.isValid()) return fail(u"日時の行が読めません"_s);
    at = 3;
    static const QRegularExpression rotation(uR"(^鏡の回転: (\S+) 度$)"_s);
    m = rotation.match(line(3));
    if (!m.hasMatch() || !toNumber(m.captured(1), t.rotation_deg))
        return fail(u"鏡の回転の行が読めません"_s);
    at = 4;
    static const QRegularExpression settings(uR"(^設定: ステップ (\S+) mm, NSAMP (\d+)$)"_s);
    m = settings.match(line(4));
    double step = 0;
    if (!m.hasMatch() || !toNumber(m.captured(1), step)) return fail(u"設定の行が読めません"_s);
    // Rounding keeps 0.250 at 250 µm even if the product lands slightly below 250.
    t.step_um = static_cast<int>(std::lround(step * 1000));
    t.nsamp = m.captured(2).toInt();
    at = 5;
    const QString missPrefix = u"交差しなかった半径/mm: "_s;
    if (!line(5).startsWith(missPrefix)) return fail(u"交差しなかった半径の行が読めません"_s);
    const QString miss = line(5).mid(missPrefix.size());
    if (miss != u"なし"_s)
        for (const QString& s : miss.split(u' ', Qt::SkipEmptyParts)) {
            double r = 0;
            if (!toNumber(s, r)) return fail(u"交差しなかった半径が読めません: "_s + s);
            t.missing_mm.push_back(r);
        }
    at = 6;
    static const QRegularExpression count(uR"(^半径の数: (\d+)$)"_s);
    m = count.match(line(6));
    if (!m.hasMatch()) return fail(u"半径の数の行が読めません"_s);
    const int n = m.captured(1).toInt();
    at = 7;
    if (line(7) != kColumns) return fail(u"列見出しの行が読めません"_s);
    // Starting at -1, each radius must be strictly larger than the one before, so a repeated
    // radius is refused.
    double last = -1;
    for (int i = 0; i < n; ++i) {
        at = 8 + i;
        const QStringList f = line(at).split(u' ', Qt::SkipEmptyParts);
        ScanRow r;
        if (f.size() != 4 || !toNumber(f[0], r.rho_mm) || !toNumber(f[1], r.y_mm) ||
            !toNumber(f[2], r.se_mm) || !toNumber(f[3], r.slope))
            return fail(u"半径の行が読めません（半径、Y、SE、傾きの４つの数）"_s);
        if (r.rho_mm <= last) return fail(u"半径が小さい順に並んでいません"_s);
        last = r.rho_mm;
        t.rows.push_back(r);
    }
    at = 8 + n;
    // Empty lines after the last row are accepted, such as the empty string left by a final CR LF.
    for (int i = at; i < lines.size(); ++i)
        if (!lines[i].isEmpty()) {
            at = i;
            return fail(u"半径の数より多い行があります"_s);
        }
    return t;
}
