/*
 * Checks the workbook written by the save-zone command, and the BIFF8 writer behind it, by reading
 * the files back with libfreexl into a map from (row, column) to a text, integer or double.
 * fixedCells builds the cells that do not depend on the records; the tests add the record cells
 * they expect and compare the two maps kind by kind and bit for bit. Other tests cover the replace
 * question, missing folders, relative prefixes and failed writes that must leave the old file
 * whole. An optional test converts workbooks to CSV with LibreOffice and checks that it finds the
 * same cells.
 */
#include "export/workbook.h"

#include <freexl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <optional>

#include "app/registry.h"
#include "core/windows/main_window.h"
#include "export/biff8.h"
#include "export/data_folder.h"
#include "export_rig.h"
#include "support/fakes.h"
#include "support/file_size_limit.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

using Value = Sheet::Value;
using Cells = std::map<std::pair<int, int>, Value>;  // (row, column) from 1

// Every cell of the first worksheet as libfreexl reads it: texts, integers
// (RK whole numbers) and doubles; a cell of any other kind fails the test.
std::optional<Cells> readBook(const QString& path) {
    const void* h = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK) return std::nullopt;
    unsigned sheets = 0;
    unsigned rows = 0;
    unsigned short cols = 0;
    Cells cells;
    // Exactly one worksheet is accepted; a second sheet makes the read fail.
    bool ok = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets) == FREEXL_OK && sheets == 1 &&
              freexl_select_active_worksheet(h, 0) == FREEXL_OK &&
              freexl_worksheet_dimensions(h, &rows, &cols) == FREEXL_OK;
    for (unsigned r = 0; ok && r < rows; ++r) {
        for (unsigned short c = 0; ok && c < cols; ++c) {
            FreeXL_CellValue v;
            // Once ok turns false, both loop conditions stop, and the continue below only skips
            // storing this cell.
            ok = freexl_get_cell_value(h, r, c, &v) == FREEXL_OK;
            const auto at = std::make_pair(static_cast<int>(r) + 1, static_cast<int>(c) + 1);
            if (!ok || v.type == FREEXL_CELL_NULL) continue;
            if (v.type == FREEXL_CELL_INT)
                cells[at] = std::int32_t{v.value.int_value};
            else if (v.type == FREEXL_CELL_DOUBLE)
                cells[at] = v.value.double_value;
            else if (v.type == FREEXL_CELL_SST_TEXT || v.type == FREEXL_CELL_TEXT)
                cells[at] = QString::fromUtf8(v.value.text_value);
            else
                ADD_FAILURE() << "cell kind " << int(v.type) << " at " << r + 1 << "," << c + 1;
        }
    }
    // The handle is closed on every path after a successful open, before the result is decided.
    freexl_close(h);
    if (!ok) return std::nullopt;
    return cells;
}

std::string show(const Value& v) {
    // The kind word keeps integer 3 apart from number 3.
    if (const auto* s = std::get_if<QString>(&v)) return "text \"" + s->toStdString() + "\"";
    if (const auto* i = std::get_if<std::int32_t>(&v)) return "integer " + std::to_string(*i);
    char buf[64];
    // %.17g prints enough digits to tell any two doubles apart, so comparing strings compares
    // bits, and -0.0 differs from 0.0.
    std::snprintf(buf, sizeof buf, "number %.17g", std::get<double>(v));
    return buf;
}

// Compares cell by cell, kind and value; doubles must match bit for bit.
void expectCells(const Cells& actual, const Cells& expected) {
    // Two passes: the first reports expected cells that are missing or different, the second
    // reports cells that were not expected.
    for (const auto& [at, v] : expected) {
        const auto it = actual.find(at);
        if (it == actual.end()) {
            ADD_FAILURE() << "missing (" << at.first << "," << at.second << ") " << show(v);
            continue;
        }
        EXPECT_EQ(show(it->second), show(v)) << "at (" << at.first << "," << at.second << ")";
    }
    for (const auto& [at, v] : actual)
        if (!expected.count(at))
            ADD_FAILURE() << "extra (" << at.first << "," << at.second << ") " << show(v);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct WorkbookTest : ExportRig {
    QString book() { return dir.filePath(u"data/M03.xls"_s); }
    // Pre-increments n_kiroku, so records fill slots from 1. The last field is computed as r − l.
    void add(std::int16_t zone, std::int16_t pix, double pct, double mm, double x, double y,
             double c, double l, double r) {
        RecordTable& rt = t.st.records;
        MeasurementRecord& m = rt[++rt.n_kiroku];
        m = {zone, pix, pct, mm, x, y, c, l, r, r - l};
    }
    void addThree() {
        add(1, 144, 96, 72, 0.5, 0, 80, 79, 80.25);
        add(2, 134, 89.33, 67, 0.5, -0.0432, 75.5, 74.46, 75.76);
        add(3, 89, 59.33, 44.5, -0.25, -0.9876, 60.12, 59.08, 60.38);
    }
    void save() { ASSERT_TRUE(t.events.fire(MainWindow::SAVE_ZONE, Event::Click)); }
    Cells saved() {
        const auto cells = readBook(book());
        // On a read failure the test is marked failed and an empty map is returned, so the later
        // comparisons still run and report every cell as missing.
        EXPECT_TRUE(cells) << "libfreexl cannot read " << book().toStdString();
        return cells.value_or(Cells{});
    }
};

// The cells that do not depend on the records: the header, the headings and,
// below a table of n rows, both sixtests blocks without their record rows.
Cells fixedCells(int n) {
    // Matches the rig's fixed clock, which every block title ends with.
    const QString stamp = u"2024/03/09 21:07:45"_s;
    Cells c{
        {{1, 1}, u" フーコーテスト測定記録 Ver 2.8"_s},
        {{2, 2}, u" 測定Ｎｏ"_s},
        {{2, 3}, std::int32_t{3}},
        {{2, 9}, u"2024/03/09"_s},
        {{2, 10}, u"21:07:45"_s},
        {{3, 2}, u" 口径"_s},
        {{3, 3}, 150.0},
        {{3, 5}, u"PIX半径＝"_s},
        {{3, 6}, std::int32_t{150}},
        {{4, 2}, u"焦点距離"_s},
        {{4, 3}, 1200.0},
        {{5, 2}, u"Z=1修正量"_s},
        {{5, 3}, 72.0 * 72.0 / 4800.0},
        {{5, 4}, u"(中心基準)"_s},
        {{6, 2}, u"ﾊﾟﾗﾎﾞﾗ係数"_s},
        {{6, 3}, 1.0},
    };
    const char* headings[] = {" NO",
                              "ゾーン番号",
                              "半径mm",
                              " PIX",
                              "ｿﾞｰﾝ%",
                              "Ｘナイフ位置",
                              "ゾーン番号",
                              "Ｙナイフ位置",
                              "修正量理論値",
                              "理論値との差",
                              "中心輝度(ゾーン)",
                              "左輝度(ゾーン)",
                              "右輝度(ゾーン)",
                              "輝度差(R-L)",
                              "R=0基準の理論値"};
    // Headings occupy row 8, columns 2 to 16, one per table column.
    for (int col = 2; col <= 16; ++col) c[{8, col}] = QString::fromUtf8(headings[col - 2]);
    // A block is 5 rows: title with stamp, diameter, two fixed lines, then the FL and MAX cells,
    // where MAX is 72²/4800 = 1.08. Record rows follow from top + 5.
    auto block = [&](int top, const char* title, const char* words) {
        c[{top, 1}] = QString::fromUtf8(title) + stamp;
        c[{top + 1, 1}] = 150.0;
        c[{top + 1, 2}] = QString::fromUtf8(words);
        c[{top + 2, 1}] = u"Foucault "_s;
        c[{top + 3, 1}] = u"0 moving source"_s;
        c[{top + 4, 1}] = u"y, mm X, mm "_s;
        c[{top + 4, 3}] = u"FL="_s;
        c[{top + 4, 4}] = 1200.0;
        c[{top + 4, 5}] = u"MAX ="_s;
        c[{top + 4, 6}] = 72.0 * 72.0 / 4800.0;
    };
    // The blocks move down with the table: for n = 0 the DOS block is at row 15 and the Windows
    // block at 24; for n = 3 they are at rows 18 and 30.
    block(n + 15, "Remote Foucalt Test. SIXTESTS(DOS) INPUT DATA (FROM LYRNEX)",
          "Primary diameter, mm.");
    const int w = 2 * n + 24;
    block(w, "Remote Foucalt Test. SIXTESTS(Win) INPUT DATA (FROM LYRNEX)",
          "  0.0 Primary diameter, mm.");
    // The three end lines follow the Windows block's record rows: rows 29 to 31 for n = 0, and
    // from row 38 for n = 3.
    c[{w + n + 5, 1}] = u"*"_s;
    c[{w + n + 6, 1}] = u" -1.0    0   Conic targets:  b, R (mm) "_s;
    c[{w + n + 7, 1}] = u" 1.0000  Measurement std deviation, mm "_s;
    return c;
}

TEST_F(WorkbookTest, EmptyTable_HeaderHeadingsAndBlocksInTheirRows) {
    save();
    EXPECT_TRUE(p.op.shown.empty());
    const Cells c = saved();
    expectCells(c, fixedCells(0));
    // The rows written out: DOS block at 15, Windows block at 24, end lines
    // at 29 to 31.
    auto text = [&c](int row) { return std::get<QString>(c.at({row, 1})); };
    EXPECT_TRUE(text(15).startsWith(u"Remote Foucalt Test. SIXTESTS(DOS)"_s));
    EXPECT_TRUE(text(24).startsWith(u"Remote Foucalt Test. SIXTESTS(Win)"_s));
    EXPECT_EQ(text(29), u"*"_s);
    EXPECT_EQ(text(31), u" 1.0000  Measurement std deviation, mm "_s);
}

TEST_F(WorkbookTest, ThreeRecords_TableRowsAndSixtestsRowsNewestFirst) {
    addThree();
    save();
    EXPECT_TRUE(p.op.shown.empty());

    Cells want = fixedCells(3);
    const double z1 = 72.0 * 72.0 / 4800.0;
    struct Rec {
        std::int32_t zone, pix;
        double pct, mm, x, y, c, l, r;
    } recs[] = {{1, 144, 96, 72, 0.5, 0, 80, 79, 80.25},
                {2, 134, 89.33, 67, 0.5, -0.0432, 75.5, 74.46, 75.76},
                {3, 89, 59.33, 44.5, -0.25, -0.9876, 60.12, 59.08, 60.38}};
    for (int i = 1; i <= 3; ++i) {
        const Rec& r = recs[i - 1];
        const int row = 8 + i;
        // T is the theory value measured from R = 0; th subtracts the zone-1 value, so record 1
        // gets th = 0 and d = y.
        const double T = r.mm * r.mm / 4800.0;
        const double th = T - z1;
        const double d = r.y - th;
        const Value cells[] = {std::int32_t{i},
                               r.zone,
                               r.mm,
                               r.pix,
                               r.pct,
                               r.x,
                               r.zone,
                               r.y,
                               std::fabs(th) < 1e-6 ? 0.0 : th,
                               std::fabs(d) < 1e-6 ? 0.0 : d,
                               r.c,
                               r.l,
                               r.r,
                               r.r - r.l,
                               T};
        for (int col = 2; col <= 16; ++col) want[{row, col}] = cells[col - 2];
        // sixtests rows: record 3 first, from row 23 (DOS) and row 35 (Windows).
        for (int top : {18, 30}) {
            // The 4 is n + 1 for these three records: record 1 goes to top + 7 and record 3 to top
            // + 5.
            want[{top + 4 + (4 - i), 1}] = r.mm;
            // For record 1: 0 + 1.08 + 2400 = 2401.08.
            want[{top + 4 + (4 - i), 2}] = r.y + z1 + 2400.0;
        }
    }
    const Cells c = saved();
    expectCells(c, want);
    // Written out: DOS title in row 18 with record rows 23 to 25, Windows
    // title in row 30 with record rows 35 to 37, newest record first, "*" in 38.
    EXPECT_TRUE(std::get<QString>(c.at({18, 1})).contains(u"SIXTESTS(DOS)"_s));
    EXPECT_TRUE(std::get<QString>(c.at({30, 1})).contains(u"SIXTESTS(Win)"_s));
    for (int top : {23, 35}) {
        EXPECT_EQ(show(c.at({top, 1})), show(44.5));
        EXPECT_EQ(show(c.at({top + 2, 1})), show(72.0));
    }
    EXPECT_EQ(show(c.at({38, 1})), show(u"*"_s));
}

TEST_F(WorkbookTest, DoublesKeepEveryBit) {
    const double awkward[] = {0.1, 1.0 / 3.0, -2.0000000000000004, 123456.789012345678, 5e-7};
    for (double v : awkward) add(1, 144, 96, 72, v, v, v, v, v);
    save();
    const Cells c = saved();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(show(c.at({9 + i, 7})), show(awkward[i]));   // knife_x
        EXPECT_EQ(show(c.at({9 + i, 12})), show(awkward[i]));  // lum_centre
    }
}

TEST_F(WorkbookTest, TheoryAndDifferenceBelowOneMillionthWrittenAsZero) {
    // zone_mm just off r1 gives th of about 3e-9; knife_y decides d.
    struct Case {
        double mm, y;
        bool thZero, dZero;
    } cases[] = {
        {72.0000001, 5e-7, true, true},   // both tiny
        {72.0000001, 2e-6, true, false},  // d of 2e-6 stays
        {72.01, 0.0003, false, true},     // th 3.0e-4, d about -2e-8
        {60, -0.5, false, false},         // ordinary values
    };
    for (const auto& k : cases) add(1, 144, 96, k.mm, 0, k.y, 50, 50, 50);
    save();
    const Cells c = saved();
    for (int i = 0; i < 4; ++i) {
        const auto& k = cases[i];
        // 72.0000001 gives about 3e-9 and 72.01 gives 1.4401/4800, about 3.0002e-4, so d = 0.0003
        // − th is about -2e-8. For 60, th = -0.33 and d = -0.17.
        const double th = k.mm * k.mm / 4800.0 - 72.0 * 72.0 / 4800.0;
        EXPECT_EQ(show(c.at({9 + i, 10})), show(k.thZero ? 0.0 : th)) << i;
        EXPECT_EQ(show(c.at({9 + i, 11})), show(k.dZero ? 0.0 : k.y - th)) << i;
    }
    // std::get<double> throws unless the zeroed cell is stored as a double and not as an integer.
    EXPECT_EQ(std::get<double>(c.at({9, 10})), 0.0);
}

TEST_F(WorkbookTest, ExistingFile_AskedBeforeReplacing_NoKeepsItAndReportsFailure) {
    writeFile(book(), "the operator's own workbook");
    p.op.answers = {false};
    save();
    // After No, the question is followed by a failure message that gives the reason the file was
    // not saved.
    ASSERT_EQ(p.op.shown.size(), 2u);
    EXPECT_TRUE(p.op.shown[0].question);
    EXPECT_EQ(p.op.shown[0].text, QString::fromUtf8(kWorkbookReplaceQuestion).arg(u"M03.xls"_s));
    EXPECT_FALSE(p.op.shown[1].question);
    EXPECT_EQ(p.op.shown[1].text,
              QString::fromUtf8(kWorkbookFailure) + u"\n"_s + book() +
                  u"：既にあるファイルを置き換えなかったため、保存していません。"_s);
    EXPECT_EQ(readAll(book()), QByteArray("the operator's own workbook"));

    p.op.clear();
    p.op.answers = {true};
    save();
    // After Yes, only the question is shown, and the workbook holds the empty table.
    EXPECT_EQ(p.op.shown.size(), 1u);
    expectCells(saved(), fixedCells(0));
}

TEST_F(WorkbookTest, FolderMissing_CheckFolderMessageAndNothingElse) {
    struct Case {
        QString prefix;
        QString message;
    } cases[] = {
        {dir.filePath(u"nowhere/M"_s),
         u"フォルダが存在しません。データは保存できません。"_s + dir.filePath(u"nowhere/"_s)},
        {u"M"_s, u"フォルダが存在しません。データは保存できません。"_s},
        {dir.filePath(u"data/M03.xls/M"_s),  // a file where the folder should be
         u"フォルダが存在しません。データは保存できません。"_s + dir.filePath(u"data/M03.xls/"_s)},
    };
    // An existing workbook at the usual path must survive all three failing prefixes.
    writeFile(book(), "x");
    for (const auto& k : cases) {
        p.op.clear();
        t.ui[MainWindow::Text1].text = k.prefix;
        save();
        EXPECT_EQ(p.op.texts(), QStringList{k.message}) << k.prefix.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"nowhere"_s)));
    // A prefix with no folder part gets the message without a path, and nothing is written into
    // the program folder.
    EXPECT_FALSE(QFile::exists(t.st.program_folder + u"/M03.xls"_s));
    EXPECT_EQ(readAll(book()), QByteArray("x"));
}

TEST_F(WorkbookTest, RelativePrefix_TakenFromTheProgramFolder) {
    QDir().mkpath(t.st.program_folder + u"/DATA"_s);
    t.ui[MainWindow::Text1].text = u"DATA/M"_s;
    t.st.kiroku_no = 123;
    // A relative prefix is resolved against the program folder, and record 123 keeps all three
    // digits.
    EXPECT_EQ(workbookFilePath(t), t.st.program_folder + u"/DATA/M123.xls"_s);
    save();
    EXPECT_TRUE(p.op.shown.empty());
    EXPECT_TRUE(readBook(workbookFilePath(t)));
}

TEST_F(WorkbookTest, WriteFailures_ReportedAndNoHalfWrittenFile) {
    addThree();
    // The name is taken by a folder: replacing it fails after the Yes.
    QDir().mkpath(book());
    save();
    EXPECT_EQ(p.op.texts(),
              (QStringList{QString::fromUtf8(kWorkbookReplaceQuestion).arg(u"M03.xls"_s),
                           QString::fromUtf8(kWorkbookFailure) + u"\n"_s + book() +
                               u"：同じ名前のフォルダがあります。"_s}));
    EXPECT_TRUE(QFileInfo(book()).isDir());
    // The folder is removed so the next part can write a file under that name.
    QDir().rmdir(book());

    // The disk fills up while the new file is written: the old file stays
    // whole and no piece of the new one is left beside it.
    writeFile(book(), QByteArray(100, 'o'));
    p.op.clear();
    {
        FileSizeLimit full(2000);
        // The test stops here if the limit could not be set, instead of passing with a save that
        // never reached it.
        ASSERT_TRUE(full.active());
        save();
    }
    EXPECT_EQ(p.op.texts(),
              (QStringList{QString::fromUtf8(kWorkbookReplaceQuestion).arg(u"M03.xls"_s),
                           QString::fromUtf8(kWorkbookFailure) + u"\n"_s + book() +
                               u"：ファイルが大きすぎます。"_s}));
    EXPECT_EQ(readAll(book()), QByteArray(100, 'o'));
    // Only the old file remains in the data folder, so no partly written copy is left beside it.
    EXPECT_EQ(QDir(dir.filePath(u"data"_s)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{u"M03.xls"_s});
}

// The writer itself, beyond the measurement workbook: shared strings that fill
// more than one record, rows in many blocks of 32, the RK range, a cell
// written twice and cells beyond the format's limits.
TEST(Biff8Test, LargeSheet_EveryCellReadsBack) {
    QTemporaryDir dir;
    Sheet s;
    Cells want;
    // 700 rows of text keep the shared strings and row blocks busy, and the numbers r/7.0 need
    // every bit of the double.
    for (int r = 1; r <= 700; ++r) {
        const QString text = u"測定値の行 "_s + QString::number(r) + u" ｿﾞｰﾝ"_s;
        s.text(r, 1, text);
        want[{r, 1}] = text;
        s.number(r, 3, r / 7.0);
        want[{r, 3}] = r / 7.0;
    }
    s.text(5, 200, u"plain latin text"_s);
    want[{5, 200}] = u"plain latin text"_s;
    // -(1 << 29) is the lowest whole number that fits RK's 30 bits, so it reads back as an
    // integer.
    s.integer(1000, 2, -(1 << 29));
    want[{1000, 2}] = std::int32_t{-(1 << 29)};
    s.integer(1001, 2, 1 << 29);  // beyond RK's 30 bits: stored as a double
    want[{1001, 2}] = double(1 << 29);
    s.integer(1002, 2, 7);
    // The second write to the same cell wins, and its kind changes from integer to number.
    s.number(1002, 2, 7.5);
    want[{1002, 2}] = 7.5;
    // Cells past the last row or column are dropped; they are not in want, so any one found would
    // be reported as extra.
    s.text(70000, 1, u"beyond the last row"_s);
    s.text(3, 300, u"beyond the last column"_s);

    EXPECT_GT(biff8WorkbookStream(s).size(), 30000);
    const QString path = dir.filePath(u"big.xls"_s);
    ASSERT_TRUE(writeWorkbookFile(path, s));
    const auto cells = readBook(path);
    ASSERT_TRUE(cells);
    expectCells(*cells, want);
}

// CSV fields of one line as LibreOffice writes them with every text quoted:
// (quoted, value).
std::vector<std::pair<bool, QString>> csvFields(const QString& line) {
    // Example: "a,""b""",3 gives (true, a,"b") and (false, 3). A trailing comma gives one final
    // empty field, and an empty line gives one empty unquoted field.
    std::vector<std::pair<bool, QString>> out;
    int i = 0;
    // Using <= lets a field that ends exactly at the line's end, after a comma, still be emitted
    // as empty.
    while (i <= line.size()) {
        if (i < line.size() && line[i] == QLatin1Char('"')) {
            QString v;
            int j = i + 1;
            for (; j < line.size(); ++j) {
                if (line[j] != QLatin1Char('"')) {
                    v += line[j];
                } else if (j + 1 < line.size() && line[j + 1] == QLatin1Char('"')) {
                    // A doubled quote inside a quoted field stands for one quote; j++ skips its
                    // second half.
                    v += line[j++];
                } else {
                    break;
                }
            }
            out.emplace_back(true, v);
            // Steps past the closing quote and the comma after it.
            i = j + 2;
        } else {
            int j = line.indexOf(QLatin1Char(','), i);
            if (j < 0) j = static_cast<int>(line.size());
            out.emplace_back(false, line.mid(i, j - i));
            i = j + 1;
        }
    }
    return out;
}

// LibreOffice Calc opens the workbook and finds every cell libfreexl finds,
// texts as texts and numbers as numbers. It takes LibreOffice some twenty
// seconds, so it runs only when LYRNEX_LIBREOFFICE_CHECK=1 and soffice is
// installed (Debian's libreoffice-calc).
// What LibreOffice finds in a CSV copy of a workbook, against what
// libfreexl read from it.
void expectSameCells(const QByteArray& csv, const Cells& want) {
    int row = 0;
    int found = 0;
    // Rows are counted from 1 by splitting on LF; the CR of each CRLF is stripped before parsing.
    for (const QString& line : QString::fromUtf8(csv).split(u"\n"_s)) {
        ++row;
        const auto fields = csvFields(QString(line).remove(QLatin1Char('\r')));
        for (int col = 1; col <= static_cast<int>(fields.size()); ++col) {
            const auto& [quoted, v] = fields[static_cast<std::size_t>(col - 1)];
            // Empty fields are blank cells and are neither counted nor checked.
            if (v.isEmpty()) continue;
            ++found;
            const auto it = want.find({row, col});
            if (it == want.end()) {
                ADD_FAILURE() << "extra (" << row << "," << col << ") " << v.toStdString();
                continue;
            }
            const Value& w = it->second;
            if (const auto* text = std::get_if<QString>(&w)) {
                EXPECT_TRUE(quoted && v == *text) << row << "," << col << " " << v.toStdString();
                continue;
            }
            // LibreOffice writes 15 significant digits.
            const double x =
                std::holds_alternative<double>(w) ? std::get<double>(w) : std::get<std::int32_t>(w);
            EXPECT_FALSE(quoted) << row << "," << col;
            // The tolerance is relative: 1e-14 × |x| for values of 1 or more, and 1e-14 for
            // smaller ones.
            EXPECT_NEAR(v.toDouble(), x, 1e-14 * std::max(1.0, std::fabs(x))) << row << "," << col;
        }
    }
    // Each expected cell must have been found, so a cell LibreOffice leaves blank fails here.
    EXPECT_EQ(found, static_cast<int>(want.size()));
}

LYRNEX_TEST_KIND(optional);

// LibreOffice Calc opens the workbooks (a short one of 3 records and a full
// one of 160) and finds every cell libfreexl finds, texts as texts and
// numbers as numbers. It takes LibreOffice some twenty seconds, so it runs
// only when LYRNEX_LIBREOFFICE_CHECK=1 and soffice is installed (Debian's
// libreoffice-calc).
TEST_F(WorkbookTest, LibreOfficeReadsEveryCell) {
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    // Skips unless the variable is exactly "1" and soffice is on the PATH.
    if (qEnvironmentVariable("LYRNEX_LIBREOFFICE_CHECK") != u"1"_s || soffice.isEmpty())
        GTEST_SKIP() << "set LYRNEX_LIBREOFFICE_CHECK=1 with LibreOffice installed";
    addThree();
    save();
    const Cells three = saved();
    const QString threePath = book();
    const QString fullPath = dir.filePath(u"data/M04.xls"_s);
    // A new record number and an emptied table send the second save to M04.xls, filled from slot 1
    // up to RecordTable::kSlots.
    t.st.kiroku_no = 4;
    t.st.records.n_kiroku = 0;
    for (int i = 1; i <= RecordTable::kSlots; ++i)
        add(static_cast<std::int16_t>(i), static_cast<std::int16_t>(145 - i * 0.9), 100 - i * 0.6,
            75 - i * 0.45, 0.5 / i, -0.01 * i / 3, 80 + i / 7.0, 79.5, 80.25);
    save();
    const auto full = readBook(fullPath);
    ASSERT_TRUE(full);
    // The full workbook must hold over 3000 cells, enough to stress the shared strings and row
    // blocks.
    ASSERT_GT(full->size(), 3000u);

    QProcess lo;
    lo.setWorkingDirectory(dir.path());
    // A separate user installation inside the temporary folder keeps the conversion from using or
    // changing the user's own LibreOffice profile. The filter options must produce what csvFields
    // parses: commas between fields and text in double quotes, read as UTF-8.
    lo.start(soffice, {u"-env:UserInstallation=file://"_s + dir.filePath(u"lo"_s), u"--headless"_s,
                       u"--norestore"_s, u"--convert-to"_s,
                       u"csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false"_s,
                       u"--outdir"_s, dir.filePath(u"csv"_s), threePath, fullPath});
    // Waits up to five minutes for the conversion to finish.
    ASSERT_TRUE(lo.waitForFinished(300000));
    const QByteArray csvThree = readAll(dir.filePath(u"csv/M03.csv"_s));
    const QByteArray csvFull = readAll(dir.filePath(u"csv/M04.csv"_s));
    // On a failed conversion, LibreOffice's error output is shown with the failure.
    ASSERT_FALSE(csvThree.isEmpty() || csvFull.isEmpty())
        << lo.readAllStandardError().toStdString();
    expectSameCells(csvThree, three);
    expectSameCells(csvFull, *full);
}

}  // namespace
