/*
 * Tests listing session files from a folder. listSessions reads each .lyrnex.json file into a
 * SessionSummary ordered by its date; a file that fails to read carries an error and sorts by its
 * own file time. An optional cache rereads only files that changed. The overlay curves built from
 * sessions or imported r, z profiles are also checked, along with their differences, CSV and
 * picture. The rig writes three sessions whose names run against their dates, so order can only
 * come from the date.
 */
#include "history/session_history.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "history/figure_exchange.h"
#include "history/history_rig.h"
#include "reduce/figure_text.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Three sessions of the rig's mirror written on three days, their files
// named against their order, and a file that is no session.
struct HistoryRig : HistoryRigBase {
    std::vector<Session> written;  // by date

    void writeThree() {
        // Passes grow 1, 2, 3 in this order, and the measurement number is the name after M, so
        // "M09" gives 9. The notes hold commas, quotes, brackets, braces and a backslash to test
        // escaping.
        const struct {
            const char* name;
            int day;
            const char* note;
        } files[] = {{"M09", 1, "first, 1/3 overhang"},
                     {"M03", 8, "W stroke, \"long\""},
                     {"M05", 15, "last [edge] {turned} \\ \"ok\""}};
        int passes = 1;
        for (const auto& f : files) {
            const QString name = QString::fromUtf8(f.name);
            written.push_back(
                writeSessionFile(name + u".lyrnex.json"_s, passes++,
                                 QDateTime(QDate(2026, 11, f.day), QTime(20, 0), Qt::UTC),
                                 name.mid(1).toInt(), QString::fromUtf8(f.note)));
        }
    }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(dataPath(name));
        // Truncate replaces whatever file of that name is already there.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

}  // namespace

TEST_F(HistoryRig, ListsTheFolderByDate_WithEachFigure_AndSaysWhichFileIsBad) {
    writeThree();
    writeFile(u"M01.lyrnex.json"_s, "{\"format\": \"lyrnex-session\", \"version\": 99}");
    writeFile(u"M01.TXT"_s, "not a session");
    const auto list = listSessions(dataPath(QString()));
    // Four entries are the three sessions plus the refused M01.lyrnex.json; M01.TXT is not listed.
    ASSERT_EQ(list.size(), 4u);
    // The broken file has only its own time, now: last.
    EXPECT_TRUE(list[3].path.endsWith(u"M01.lyrnex.json"_s));
    EXPECT_FALSE(list[3].ok());
    EXPECT_TRUE(list[3].error.contains(u"newer"_s)) << list[3].error.toStdString();
    const char* order[] = {"M09", "M03", "M05"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(order[i]);
        const SessionSummary& s = list[static_cast<std::size_t>(i)];
        const Session& w = written[static_cast<std::size_t>(i)];
        EXPECT_TRUE(s.path.endsWith(QString::fromUtf8(order[i]) + u".lyrnex.json"_s));
        ASSERT_TRUE(s.ok()) << s.error.toStdString();
        EXPECT_EQ(s.when, w.written);
        EXPECT_EQ(s.note, w.note);
        EXPECT_EQ(s.figure.pv_nm, w.figure.pv_nm);
        EXPECT_EQ(s.figure.rms_nm, w.figure.rms_nm);
        // The rig's 150 mm aperture and 1200 mm focal length give f/8.00 and R = 2 × 1200 = 2400
        // mm.
        EXPECT_EQ(s.mirror, u"150.0 mm f/8.00, R 2400.0 mm"_s);
        const QStringList row = sessionRowTexts(s);
        ASSERT_EQ(row.size(), sessionRowHeaders().size());
        // Column 3 starts with the PV written to one decimal by figureNumber.
        EXPECT_TRUE(row[3].startsWith(figureNumber(w.figure.pv_nm, 1)));
    }
    // The list reads only the figure's summary; the profile when asked.
    EXPECT_FALSE(list[0].profile_read);
    // The profile is read into a copy, so list[0] keeps only its summary.
    SessionSummary first = list[0];
    ASSERT_TRUE(readSessionProfile(first));
    EXPECT_EQ(first.figure.profile_wavefront_nm, written[0].figure.profile_wavefront_nm);
    EXPECT_EQ(list[0].figure.pv_nm_95.valid(), written[0].figure.pv_nm_95.valid());
    // Read several times a zone: intervals, shown in the row.
    EXPECT_TRUE(list[2].figure.pv_nm_95.valid());
    EXPECT_TRUE(sessionRowTexts(list[2])[3].contains(u"–"_s));
    // The list as CSV: the note with its comma and quotes stays one cell.
    const QStringList csv = sessionListCsvLines(list);
    // Five lines are a header plus one line per listed file, the broken one included.
    ASSERT_EQ(csv.size(), 5);
    EXPECT_TRUE(csv[0].startsWith(u"date,measurement,file,mirror,wavelength_nm,pv_nm"_s));
    // Inner quotes are doubled and the whole cell quoted, so the comma stays inside it.
    EXPECT_TRUE(csv[2].contains(u",\"W stroke, \"\"long\"\"\","_s)) << csv[2].toStdString();
    EXPECT_TRUE(csv[1].contains(u",\"150.0 mm f/8.00, R 2400.0 mm\","_s));
    // No folder, no list.
    EXPECT_TRUE(listSessions(dataPath(u"none"_s)).empty());
    EXPECT_TRUE(listSessions(QString()).empty());
}

TEST_F(HistoryRig, Cache_ReadsAgainOnlyWhatChanged) {
    writeThree();
    SessionCache cache;
    const auto first = listSessions(dataPath(QString()), &cache);
    ASSERT_EQ(first.size(), 3u);
    // A file replaced by one of another size is read again; the others are kept.
    writeFile(u"M03.lyrnex.json"_s, "{}");
    const auto second = listSessions(dataPath(QString()), &cache);
    ASSERT_EQ(second.size(), 3u);
    int broken = 0;
    for (const SessionSummary& s : second) broken += s.ok() ? 0 : 1;
    EXPECT_EQ(broken, 1);
}

TEST(OverlayCurves, SurfaceIsHalfTheWavefront_DifferenceOfOneWithItselfIsZero) {
    SessionSummary s;
    s.figure.ok = true;
    s.measurement_no = 4;
    for (int k = 0; k <= 100; ++k) {
        s.figure.profile_r_mm.push_back(k);
        s.figure.profile_wavefront_nm.push_back(std::sin(k / 10.0) * 40);
    }
    const OverlayCurve w = sessionCurve(s, OverlayQuantity::Wavefront);
    const OverlayCurve z = sessionCurve(s, OverlayQuantity::Surface);
    ASSERT_EQ(w.nm.size(), 101u);
    // Each surface value must be exactly half the wavefront value at the same sample.
    for (std::size_t k = 0; k < w.nm.size(); ++k) EXPECT_DOUBLE_EQ(z.nm[k] * 2, w.nm[k]);
    const OverlayCurve d = differenceCurve(w, w);
    ASSERT_EQ(d.nm.size(), 101u);
    for (double v : d.nm) EXPECT_EQ(v, 0);
    // Against a shorter curve: only where both have a value.
    OverlayCurve half = w;
    half.r_mm.resize(51);
    half.nm.resize(51);
    // With 51 radii against 101, the difference keeps only the 51 shared points.
    EXPECT_EQ(differenceCurve(w, half).r_mm.size(), 51u);
}

TEST(OverlayCurves, Imported_PistonAndFocusTakenOut) {
    // z = 5 + 0.003 r^2 + c (u^2 - u + 1/6), u = (r / 100)^2: only the last
    // term, whose area mean and focus term are zero, is left.
    RzProfile p;
    p.name = u"interferometer.txt"_s;
    for (int k = 0; k <= 400; ++k) {
        const double r = k / 4.0, u = (r / 100) * (r / 100);
        p.r_mm.push_back(r);
        p.z_nm.push_back(5 + 0.003 * r * r + 20 * (u * u - u + 1.0 / 6.0));
    }
    const OverlayCurve z = importedCurve(p, OverlayQuantity::Surface);
    const OverlayCurve w = importedCurve(p, OverlayQuantity::Wavefront);
    EXPECT_EQ(z.label, p.name);
    // Every 20th sample, that is every 5 mm since r = k / 4, must match the remaining term to
    // within 0.05 nm.
    for (std::size_t k = 0; k < z.nm.size(); k += 20) {
        const double u = (z.r_mm[k] / 100) * (z.r_mm[k] / 100);
        EXPECT_NEAR(z.nm[k], 20 * (u * u - u + 1.0 / 6.0), 0.05) << z.r_mm[k];
        EXPECT_DOUBLE_EQ(w.nm[k], 2 * z.nm[k]);
    }
}

TEST(OverlayCurves, CsvEveryMillimetreOutToTheWidest_PictureDrawsEachCurve) {
    // Curve a reaches 100.5 mm and curve b stops at 60 mm; b's label contains a comma.
    OverlayCurve a{u"a"_s, {0, 50, 100.5}, {0, 10, 20}};
    OverlayCurve b{u"b, new"_s, {0, 60}, {5, 5}};
    const OverlayCurve d = differenceCurve(a, b);
    const QStringList csv = overlayCsvLines({a, b}, &d);
    EXPECT_EQ(csv[0], u"r_mm,a,\"b, new\",\"difference a − b, new\""_s);
    // Rows run every millimetre from 0 to 100 mm, plus one row at a's edge, 100.5 mm.
    ASSERT_EQ(csv.size(), 1 + 101 + 1);  // 0 ... 100 mm and the edge
    // At 0 mm, a − b gives 0 − 5 = −5.
    EXPECT_EQ(csv[1], u"0.000,0.000,5.000,-5.000"_s);
    // At 25 mm, a interpolates halfway between 0 and 10 to give 5, and b is 5, so the difference
    // is 0.
    EXPECT_EQ(csv[26], u"25.000,5.000,5.000,0.000"_s);
    // At 70 mm, a is 10 + 10 × 20 / 50.5 = 13.960. b ends at 60 mm, so its cell and the difference
    // cell are blank.
    EXPECT_EQ(csv[71], u"70.000,13.960,,"_s);
    EXPECT_EQ(csv.back(), u"100.500,20.000,,"_s);
    const QImage img = drawOverlay({a, b}, &d, OverlayQuantity::Wavefront);
    ASSERT_FALSE(img.isNull());
    int blue = 0, red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            blue += c == QColor(0, 0, 200);
            red += c == QColor(200, 0, 0);
        }
    // Each of the two colours must cover more than 50 pixels of the picture.
    EXPECT_GT(blue, 50);
    EXPECT_GT(red, 50);
}
