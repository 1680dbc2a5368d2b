/*
 * Checks the session file end to end. A tester from SessionRig is turned into a Session by
 * sessionFromTester, written with writeSession or serialized with sessionJson, and read back by
 * readSession or parseSession. The round trip compares doubles by their bytes, so any precision
 * lost in the text form fails it. It then reduces the reopened records on a second tester to show
 * that the printed figure does not change. Other tests cover the header that identifies a session
 * by its first bytes, a session with no records, and a table of malformed inputs that must each be
 * refused with a message naming the field and, for records and scans, the index.
 */
#include "session/session_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>

#include "core/windows/autog.h"
#include "reduce/records_figure.h"
#include "reduce/set_figure.h"
#include "session_rig.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// Compares the eight bytes of each double, so 0.0 and -0.0 count as different and a NaN matches
// itself, neither of which == allows.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Integer and bool fields use EXPECT_EQ. Every double field is walked through a list of pointers
// to members and compared bit for bit, with both values printed on failure. The index goes into
// the trace so that a failure names the record.
void expectSameRecord(const MeasurementRecord& a, const MeasurementRecord& b, int i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.zone_no, b.zone_no);
    EXPECT_EQ(a.zone_pix, b.zone_pix);
    EXPECT_EQ(a.set, b.set);
    EXPECT_EQ(a.time_ms, b.time_ms);
    EXPECT_EQ(a.rejected, b.rejected);
    for (auto m :
         {&MeasurementRecord::zone_pct, &MeasurementRecord::zone_mm, &MeasurementRecord::knife_x,
          &MeasurementRecord::knife_y, &MeasurementRecord::knife_y_se,
          &MeasurementRecord::lum_centre, &MeasurementRecord::lum_left,
          &MeasurementRecord::lum_right, &MeasurementRecord::lum_diff})
        EXPECT_TRUE(sameBits(a.*m, b.*m)) << a.*m << " " << b.*m;
}

using SessionFile = SessionRig;

// Written and read back, every record, sweep and setting is the same to the
// last bit, and the records reduce to the same printed figure.
TEST_F(SessionFile, RoundTripKeepsEveryBitAndTheFigure) {
    // Three passes over six zones give 18 records, with record 9 rejected. Their knife positions
    // carry fractions such as 1/3 that no short decimal holds.
    fillRecords();
    // The quotes and the non-ASCII check mark exercise JSON string escaping and UTF-8 on the way
    // out and back.
    t.ui[AUTOG::Note].text = u"15 min W stroke, 1/3 overhang \"edge\" ✓"_s;
    t.ui[AUTOG::Rotation].text = u"45"_s;
    ScanTable scan;
    // 0.0123456789012345, 0.1 + 0.2 (not exactly 0.3) and 1e-4/3 come back unchanged only if every
    // significant digit is written.
    scan.rows = {{10.5, 0.0123456789012345, 1e-4 / 3, 12.25}, {20.25, 0.1 + 0.2, 0.0002, -3}};
    scan.missing_mm = {31.75};
    scan.rotation_deg = 90;
    scan.aperture_mm = 150;
    scan.fl_mm = 1200;
    scan.step_um = 5;
    scan.nsamp = 4;
    // A 250 ms part and an explicit UTC time zone, so the comparison of taken below checks that
    // both survive.
    scan.taken = QDateTime(QDate(2026, 12, 13), QTime(18, 0, 1, 250), Qt::UTC);
    t.st.scans = {scan};

    // sessionFromTester reduces the records while building the Session. With the rig's records
    // that reduction must succeed, take its errors from the sets, and give a valid 95 % interval
    // for P-V.
    const Session s = sessionFromTester(t);
    ASSERT_TRUE(s.figure.ok) << s.figure.error.toStdString();
    EXPECT_EQ(s.note, t.ui[AUTOG::Note].text);
    EXPECT_EQ(s.rotation_deg, 45);
    EXPECT_EQ(s.program_version, u"2.8"_s);
    EXPECT_EQ(s.figure.error_source, u"sets"_s);
    EXPECT_TRUE(s.figure.pv_nm_95.valid());

    // The file name follows the rig's data/M prefix and measurement number 7.
    const QString path = dataPath(u"M07.lyrnex.json"_s);
    QString error;
    ASSERT_TRUE(writeSession(path, s, &error)) << error.toStdString();
    const SessionRead back = readSession(path);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    const Session& r = *back.session;

    ASSERT_EQ(r.records.size(), s.records.size());
    for (std::size_t i = 0; i < s.records.size(); ++i)
        expectSameRecord(r.records[i], s.records[i], static_cast<int>(i));
    ASSERT_EQ(r.scans.size(), 1u);
    ASSERT_EQ(r.scans[0].rows.size(), 2u);
    EXPECT_TRUE(sameBits(r.scans[0].rows[0].y_mm, 0.0123456789012345));
    EXPECT_TRUE(sameBits(r.scans[0].rows[1].y_mm, 0.1 + 0.2));
    EXPECT_TRUE(sameBits(r.scans[0].rows[0].se_mm, 1e-4 / 3));
    EXPECT_EQ(r.scans[0].taken, scan.taken);
    EXPECT_EQ(r.scans[0].missing_mm, scan.missing_mm);
    EXPECT_EQ(r.note, s.note);
    EXPECT_EQ(r.written, s.written);
    // Measurement 7, PARAB, the conic of -1 for the paraboloid and the 30 mm obstruction all come
    // from the rig.
    EXPECT_EQ(r.measurement_no, 7);
    EXPECT_EQ(r.mirror.parab, 10000000);
    EXPECT_EQ(r.mirror.conic, -1);
    EXPECT_EQ(r.mirror.obstruction_mm, 30);
    ASSERT_EQ(r.settings.size(), s.settings.size());
    for (std::size_t i = 0; i < s.settings.size(); ++i) {
        EXPECT_EQ(r.settings[i].key, s.settings[i].key);
        EXPECT_EQ(r.settings[i].value, s.settings[i].value) << s.settings[i].key.toStdString();
    }
    // The figure kept in the file is the figure reduced again.
    EXPECT_TRUE(sameBits(r.figure.pv_nm, s.figure.pv_nm));
    EXPECT_TRUE(sameBits(r.figure.pv_nm_95.lo, s.figure.pv_nm_95.lo));
    EXPECT_EQ(r.figure.profile_wavefront_nm, s.figure.profile_wavefront_nm);
    EXPECT_EQ(r.figure.zone_table.size(), s.figure.zone_table.size());

    // The reopened records on a tester of another mirror print what the
    // records printed before.
    const QStringList before = recordsFigureLines(t, 1);
    // A fresh tester, with no handlers registered and default settings, takes only the reopened
    // records and the mirror fields from the file. If any printed line still depended on the rig's
    // own state, the two lists would differ.
    FakePorts p2;
    Tester other{p2.ports()};
    other.st.records = sessionRecordTable(r);
    other.st.M_R2 = r.mirror.diameter_mm;
    other.st.FL = r.mirror.focal_length_mm;
    other.st.PARAB = r.mirror.parab;
    other.st.obstruction_mm = r.mirror.obstruction_mm;
    EXPECT_EQ(recordsFigureLines(other, 1), before);
    // And so does the session's own reduction.
    const FigureWithUncertainty a = reduceWithUncertainty(sessionFigureInput(r, 550));
    const FigureWithUncertainty b = reduceWithUncertainty(recordsFigureInput(t, 1, 550));
    EXPECT_TRUE(sameBits(a.figure.pv_nm, b.figure.pv_nm));
    EXPECT_TRUE(sameBits(a.uncertainty.rms_nm.hi, b.uncertainty.rms_nm.hi));
}

TEST_F(SessionFile, WithoutRecordsTheFigureSaysWhyAndTheFileStillReads) {
    // The rig alone has no records, so no figure can be reduced. The session must still serialize
    // and parse, and the reason text must come back unchanged.
    const Session s = sessionFromTester(t);
    EXPECT_FALSE(s.figure.ok);
    EXPECT_FALSE(s.figure.error.isEmpty());
    const SessionRead back = parseSession(sessionJson(s));
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_TRUE(back.session->records.empty());
    EXPECT_EQ(back.session->figure.error, s.figure.error);
}

TEST_F(SessionFile, TheFileTellsItselfByItsFirstBytes) {
    // One pass of six records is enough; only the start of the text matters here.
    fillRecords(1);
    const QByteArray json = sessionJson(sessionFromTester(t));
    // The format name and version must lead, with four-space indentation, so that the 64-byte
    // prefix checked next is enough to recognise a session.
    EXPECT_TRUE(json.startsWith("{\n    \"format\": \"lyrnex-session\",\n    \"version\": 1,"));
    EXPECT_TRUE(looksLikeSession(json.left(64)));
    // A JSON object without the format key is not taken for a session.
    EXPECT_FALSE(looksLikeSession("{\"records\": []}"));
    // A scan file's header is not JSON at all.
    EXPECT_FALSE(looksLikeSession("LYRNEX 全径スキャン"));
    EXPECT_TRUE(isSessionFileName(u"/d/M07.lyrnex.json"_s));
    // The double extension is matched without regard to case, and .json alone is not enough.
    EXPECT_TRUE(isSessionFileName(u"M07.LYRNEX.JSON"_s));
    EXPECT_FALSE(isSessionFileName(u"M07.json"_s));
}

// Every malformed file is refused with a message that says what is wrong and
// where; none crashes or is taken in part.
TEST_F(SessionFile, MalformedFilesAreRefusedWithAClearMessage) {
    // good is the parsed form of a valid one-pass session. edit starts each case from a fresh copy
    // of it, so edits never carry over from one case to the next.
    fillRecords(1);
    const QJsonObject good = QJsonDocument::fromJson(sessionJson(sessionFromTester(t))).object();
    ASSERT_FALSE(good.isEmpty());
    auto edit = [&](const std::function<void(QJsonObject&)>& f) {
        QJsonObject o = good;
        f(o);
        return QJsonDocument(o).toJson();
    };
    // editRecord changes the third record (index 2), which is why the expected messages name
    // records[2].
    auto editRecord = [&](const std::function<void(QJsonObject&)>& f) {
        return edit([&](QJsonObject& o) {
            QJsonArray records = o[u"records"_s].toArray();
            QJsonObject r = records[2].toObject();
            f(r);
            records[2] = r;
            o[u"records"_s] = records;
        });
    };
    // 161 copies of the first record, one more than the 160 the reader accepts.
    QJsonArray tooMany;
    for (int i = 0; i < 161; ++i) tooMany.append(good[u"records"_s].toArray()[0]);
    // 17 << 20 is 17,825,792 one-byte characters, so the note alone takes the document past 16
    // MiB.
    QByteArray huge = edit([](QJsonObject& o) { o[u"note"_s] = QString(17 << 20, u'x'); });

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    // Each case pairs its bytes with a fragment that the error must contain. The check uses
    // contains, so a message may say more, such as the rest of a version or a number.
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"not JSON", "LYRNEX 測定記録\r\n", "not JSON"},
        {"cut short", sessionJson(sessionFromTester(t)).left(300), "not JSON"},
        {"a list", "[1, 2]", "not an object"},
        {"another JSON", "{\"records\": []}", "no \"format\": \"lyrnex-session\""},
        {"NaN",
         edit([](QJsonObject&) {}).replace("\"measurement_no\": 7", "\"measurement_no\": NaN"),
         "not JSON"},
        {"newer version", edit([](QJsonObject& o) { o[u"version"_s] = 2; }),
         "written by a newer LYRNEX (session format version 2"},
        {"version 0", edit([](QJsonObject& o) { o[u"version"_s] = 0; }),
         "version: not a whole number from 1"},
        {"version a text", edit([](QJsonObject& o) { o[u"version"_s] = u"1"_s; }),
         "version: not a number"},
        {"no mirror", edit([](QJsonObject& o) { o.remove(u"mirror"_s); }), "mirror: missing"},
        {"mirror a list", edit([](QJsonObject& o) { o[u"mirror"_s] = QJsonArray{}; }),
         "mirror: not an object"},
        {"focal length a text", edit([](QJsonObject& o) {
             QJsonObject m = o[u"mirror"_s].toObject();
             m[u"focal_length_mm"_s] = u"1200"_s;
             o[u"mirror"_s] = m;
         }),
         "mirror.focal_length_mm: not a number"},
        {"knife missing", editRecord([](QJsonObject& r) { r.remove(u"knife_y_mm"_s); }),
         "records[2].knife_y_mm: missing"},
        {"knife null", editRecord([](QJsonObject& r) { r[u"knife_y_mm"_s] = QJsonValue(); }),
         "records[2].knife_y_mm: not a number"},
        {"knife infinite", editRecord([](QJsonObject& r) {
                               // QJsonDocument cannot write an infinity, so a finite 0.5 is
                               // written first and its text is then replaced with 1e999. That
                               // number overflows a double and must be refused while parsing.
                               r[u"knife_y_mm"_s] = 0.5;
                           }).replace("\"knife_y_mm\": 0.5", "\"knife_y_mm\": 1e999"),
         "not JSON (illegal number"},
        {"set 0", editRecord([](QJsonObject& r) { r[u"set"_s] = 0; }),
         "records[2].set: not a whole number from 1"},
        {"set a fraction", editRecord([](QJsonObject& r) { r[u"set"_s] = 1.5; }),
         "records[2].set: not a whole number"},
        {"zone beyond 16 bits", editRecord([](QJsonObject& r) { r[u"zone_no"_s] = 40000; }),
         "records[2].zone_no: not a whole number"},
        {"rejected a number", editRecord([](QJsonObject& r) { r[u"rejected"_s] = 0; }),
         "records[2].rejected: not true or false"},
        {"record a number", edit([](QJsonObject& o) {
             QJsonArray a = o[u"records"_s].toArray();
             // The second entry of records becomes a bare number, so the error names records[1].
             a[1] = 5;
             o[u"records"_s] = a;
         }),
         "records[1]: not an object"},
        {"161 records", edit([&](QJsonObject& o) { o[u"records"_s] = tooMany; }),
         "records: 161 entries; at most 160 are read"},
        {"scans an object", edit([](QJsonObject& o) { o[u"scans"_s] = QJsonObject{}; }),
         "scans: not a list"},
        {"scan row short", edit([&](QJsonObject& o) {
             // A scan complete in every field except its only row, which holds three numbers
             // instead of four.
             QJsonObject s{{u"taken"_s, u""_s},
                           {u"rotation_deg"_s, 0},
                           {u"aperture_mm"_s, 150},
                           {u"focal_length_mm"_s, 1200},
                           {u"e_target"_s, 1},
                           {u"step_um"_s, 5},
                           {u"nsamp"_s, 4},
                           {u"missing_mm"_s, QJsonArray{}},
                           {u"rows"_s, QJsonArray{QJsonArray{1, 2, 3}}}};
             o[u"scans"_s] = QJsonArray{s};
         }),
         "scans[0].rows[0]: not a list of four numbers"},
        {"interval of one", edit([](QJsonObject& o) {
             QJsonObject f = o[u"figure"_s].toObject();
             // A one-element list where either null or two interval bounds are expected.
             f[u"pv_nm_95"_s] = QJsonArray{1};
             o[u"figure"_s] = f;
         }),
         "figure.pv_nm_95: not null or a list of two numbers"},
        {"profile lengths differ", edit([](QJsonObject& o) {
             QJsonObject f = o[u"figure"_s].toObject();
             // Two radii against one wavefront value.
             f[u"profile_r_mm"_s] = QJsonArray{1, 2};
             f[u"profile_wavefront_nm"_s] = QJsonArray{1};
             o[u"figure"_s] = f;
         }),
         "figure.profile_wavefront_nm: not as long as profile_r_mm"},
        {"written not a date", edit([](QJsonObject& o) { o[u"written"_s] = u"Tuesday"_s; }),
         "written: not a date and time"},
        {"larger than 16 MiB", huge, "larger than 16 MiB"},
    };
    // Every case must leave ok() false; a partly filled session does not count as read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SessionRead r = parseSession(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error))) << r.error.toStdString();
    }
}

TEST_F(SessionFile, ReadingNamesTheFileAndRefusesWhatIsNoFile) {
    // readSession puts the path in front of each message, so a missing file's error ends with its
    // name.
    const SessionRead none = readSession(dataPath(u"M99.lyrnex.json"_s));
    EXPECT_FALSE(none.ok());
    EXPECT_TRUE(none.error.endsWith(u"M99.lyrnex.json: no such file"_s))
        << none.error.toStdString();
    // An empty name makes dataPath the data folder itself, which exists but is a directory.
    const SessionRead folder = readSession(dataPath(QString()));
    EXPECT_TRUE(folder.error.contains(u"not a regular file"_s)) << folder.error.toStdString();
    QFile bad(dataPath(u"M01.lyrnex.json"_s));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Only format and version are present. The newer version is what gets reported, not the
    // missing mirror or records, and the message starts with the full path.
    bad.write("{\"format\": \"lyrnex-session\", \"version\": 7}");
    bad.close();
    const SessionRead newer = readSession(bad.fileName());
    EXPECT_TRUE(newer.error.startsWith(bad.fileName() + u": written by a newer LYRNEX"_s))
        << newer.error.toStdString();
}

}  // namespace
