// The sweep's file read back.
#include "export/scan_file.h"

#include <gtest/gtest.h>

#include "core/cp932.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// The values are chosen to exercise the reader: a fractional focal length, two missing radii and
// rows with six decimals and negative slopes.
ScanTable sample() {
    ScanTable t;
    t.aperture_mm = 200;
    t.fl_mm = 1000.5;
    t.e_target = 1;
    t.rotation_deg = 90;
    t.step_um = 10;
    t.nsamp = 10;
    t.taken = QDateTime(QDate(2026, 12, 13), QTime(16, 5, 7));
    t.missing_mm = {5.3333, 6.0};
    t.rows = {{6.6667, -2.472011, 0.000412, -118.25},
              {7.3333, -2.468529, 0.000388, -131.5},
              {96.6667, 0.013287, 0.000051, -2310.125}};
    return t;
}

}  // namespace

TEST(ScanFile, ReadBackExactly) {
    const QByteArray bytes = cp932::encodeLines(scanFileLines(sample()));
    QString error;
    const auto t = parseScanFile(bytes, &error);
    ASSERT_TRUE(t) << error.toStdString();
    const ScanTable s = sample();
    EXPECT_EQ(t->aperture_mm, s.aperture_mm);
    // Doubles are compared exactly, so the written text must carry enough digits to read back the
    // same value.
    EXPECT_EQ(t->fl_mm, s.fl_mm);
    EXPECT_EQ(t->e_target, s.e_target);
    EXPECT_EQ(t->rotation_deg, s.rotation_deg);
    EXPECT_EQ(t->step_um, s.step_um);
    EXPECT_EQ(t->nsamp, s.nsamp);
    EXPECT_EQ(t->taken, s.taken);
    EXPECT_EQ(t->missing_mm, s.missing_mm);
    ASSERT_EQ(t->rows.size(), s.rows.size());
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        EXPECT_EQ(t->rows[i].rho_mm, s.rows[i].rho_mm) << i;
        EXPECT_EQ(t->rows[i].y_mm, s.rows[i].y_mm) << i;
        EXPECT_EQ(t->rows[i].se_mm, s.rows[i].se_mm) << i;
        EXPECT_EQ(t->rows[i].slope, s.rows[i].slope) << i;
    }
    // Writing the parsed table again must give identical bytes, which pins the layout as well as
    // the values.
    EXPECT_EQ(cp932::encodeLines(scanFileLines(*t)), bytes);
    // The first line is the CP932-encoded title followed by CRLF.
    EXPECT_TRUE(bytes.startsWith(cp932::encode(QString::fromUtf8(kScanFileTitle)) + "\r\n"));
}

TEST(ScanFile, DamagedFilesRefusedWithTheLine) {
    const QStringList good = scanFileLines(sample());
    struct Case {
        int line;  // 0-based line to replace, -1 to append
        QString text;
        int reported;  // 1-based line named in the message
    };
    const Case cases[] = {
        {0, u"LIST"_s, 1},
        {1, u"鏡: 直径 x mm, 焦点距離 1000 mm, 円錐定数 K -1"_s, 2},
        {3, u"鏡の回転: nan 度"_s, 4},
        {6, u"半径の数: 4"_s, 12},
        {9, u"   7.3333  -2.468529   0.000388"_s, 10},
        {9, u"   5.0000  -2.468529   0.000388   -1.0"_s, 10},
        {-1, u"   99.0 0.1 0.1 -1"_s, 12},
    };
    for (const Case& c : cases) {
        QStringList lines = good;
        // Each case changes a single line of a good file, either replacing it or adding one at the
        // end.
        if (c.line < 0)
            lines << c.text;
        else
            lines[c.line] = c.text;
        QString error;
        EXPECT_FALSE(parseScanFile(cp932::encodeLines(lines), &error)) << c.text.toStdString();
        EXPECT_TRUE(error.startsWith(u"%1 行目"_s.arg(c.reported))) << error.toStdString();
    }
}
