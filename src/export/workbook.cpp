/*
 * Builds the measurement sheet from ExportData and saves it as a BIFF8 workbook inside an OLE2
 * container. zoneWorkbookSheet fills cells: a header stamped once from the Clock, one row per
 * record from row 9, two sixtests blocks placed after the records, then closing lines.
 * writeWorkbookFile pads the stream, wraps it and writes it atomically, handing back an
 * errno-style code on failure. SAVE_ZONE_Click runs the folder check, the replace question and the
 * write, then marks every record saved, tells the operator and runs the RecordsSaved callbacks;
 * registerWorkbookEvents binds it to the button's click.
 */
#include "export/workbook.h"

#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/numfmt.h"
#include "core/operator.h"
#include "core/record_table.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "export/data_folder.h"
#include "export/list_report.h"
#include "export/sixtests_blocks.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/ole2_container.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

// The head line of every failure message: fail() in SAVE_ZONE_Click appends the path and the
// reason on a second line.
const char* const kWorkbookFailure =
    " *** Excel　保存ファイル上書きの警告、又はExcel実行エラー。***";
// Asked in the words operators know from their spreadsheet program.
const char* const kWorkbookReplaceQuestion =
    "この場所に '%1' という名前のファイルが既にあります。置き換えますか?";

// The reason passed to fail() when the operator declines to replace, so a refusal reads like any
// other failed save.
const char* const kWorkbookNotReplaced =
    "既にあるファイルを置き換えなかったため、保存していません。";

namespace {

// Why a file could not be written, in the operator's words where they are
// common, else as the system says it.
QString writeFailureReason(int error) {
    // Errno codes map to fixed wording; several codes share one reason where the operator would
    // act the same way.
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return u"ディスクが一杯です。"_s;
        case EACCES:
        case EPERM:
            return u"書き込む権限がありません。"_s;
        case EROFS:
            return u"読み取り専用の場所です。"_s;
        case EFBIG:
            return u"ファイルが大きすぎます。"_s;
        case ENOENT:
        case ENOTDIR:
            return u"フォルダがありません。"_s;
        case EISDIR:
            return u"同じ名前のフォルダがあります。"_s;
        default:
            // Zero is the caller's starting value when nothing set a code, so it gets the generic
            // wording instead of strerror(0); unknown nonzero codes take the system text in the
            // local 8-bit encoding.
            return error ? QString::fromLocal8Bit(std::strerror(error))
                         : u"書き込めませんでした。"_s;
    }
}

// Row 8's headings, columns 2 to 16.
const char* const kHeadings[] = {" NO",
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

// A sixtests block from row `top`: title, diameter, method, geometry and the
// records newest first. Returns the row after the last record.
int sixtestsBlock(Sheet& s, int top, const ExportData& d, const QString& title,
                  const QString& diameterWords) {
    // Rows top to top+4 hold the block's fixed lines; records start at top+5.
    s.text(top, 1, title);
    s.number(top + 1, 1, d.M_R2);
    s.text(top + 1, 2, diameterWords);
    s.text(top + 2, 1, u"Foucault "_s);
    s.text(top + 3, 1, u"0 moving source"_s);
    s.text(top + 4, 1, u"y, mm X, mm "_s);
    s.text(top + 4, 3, u"FL="_s);
    s.number(top + 4, 4, d.FL);
    s.text(top + 4, 5, u"MAX ="_s);
    s.number(top + 4, 6, d.Z1);
    // Records are indexed from 1; k = 1 takes index n, so the newest comes first: with n = 3,
    // records 3, 2, 1 go to rows top+5 to top+7.
    const int n = d.records->n_kiroku;
    for (int k = 1; k <= n; ++k) {
        const MeasurementRecord& r = (*d.records)[n + 1 - k];
        s.number(top + 4 + k, 1, r.zone_mm);
        s.number(top + 4 + k, 2, sixtestsReading(d, r.knife_y));
    }
    // The first free row: with top = 18 and n = 3, records fill rows 23 to 25 and 26 is returned.
    return top + 5 + n;
}

}  // namespace

Sheet zoneWorkbookSheet(const ExportData& d, const Clock& clock) {
    // The clock is read once, so the header and both block titles carry the same date and time.
    const QDateTime now = clock.now();
    const QString date = fmtDate(now.date());
    const QString time = fmtTime(now.time());
    Sheet s;
    s.text(1, 1, u" フーコーテスト測定記録 Ver 2.8"_s);
    s.text(2, 2, u" 測定Ｎｏ"_s);
    s.integer(2, 3, d.kiroku_no);
    s.text(2, 9, date);
    s.text(2, 10, time);
    s.text(3, 2, u" 口径"_s);
    s.number(3, 3, d.M_R2);
    s.text(3, 5, u"PIX半径＝"_s);
    // The pixel radius is rounded to the nearest whole number, halves away from zero.
    s.integer(3, 6, static_cast<std::int32_t>(std::lround(d.rad)));
    s.text(4, 2, u"焦点距離"_s);
    s.number(4, 3, d.FL);
    s.text(5, 2, u"Z=1修正量"_s);
    s.number(5, 3, d.Z1);
    s.text(5, 4, u"(中心基準)"_s);
    s.text(6, 2, u"ﾊﾟﾗﾎﾞﾗ係数"_s);
    s.number(6, 3, d.e);

    // The loop bound of 15 matches kHeadings' 15 entries, filling columns 2 to 16.
    for (int c = 0; c < 15; ++c) s.text(8, c + 2, QString::fromUtf8(kHeadings[c]));
    const int n = d.records->n_kiroku;
    // Records go out in stored order, row 8+i, unlike the sixtests blocks, which run newest first.
    for (int i = 1; i <= n; ++i) {
        const MeasurementRecord& r = (*d.records)[i];
        const int row = 8 + i;
        const double th = theoreticalValue(d, r.zone_mm);
        const double diff = r.knife_y - th;  // from the unreplaced theoretical value
        s.integer(row, 2, i);
        s.integer(row, 3, r.zone_no);
        s.number(row, 4, r.zone_mm);
        s.integer(row, 5, r.zone_pix);
        s.number(row, 6, r.zone_pct);
        s.number(row, 7, r.knife_x);
        // The zone number is written twice, under both zone-number headings, columns 3 and 8.
        s.integer(row, 8, r.zone_no);
        s.number(row, 9, r.knife_y);
        s.number(row, 10, flushTiny(th));
        s.number(row, 11, flushTiny(diff));
        s.number(row, 12, r.lum_centre);
        s.number(row, 13, r.lum_left);
        s.number(row, 14, r.lum_right);
        s.number(row, 15, r.lum_diff);
        s.number(row, 16, theory::T(d.e, r.zone_mm, d.FL));
    }

    const QString stamp = date + u" "_s + time;
    // Records end at row 8+n, so the DOS block leaves six blank rows: n = 4 puts records on rows 9
    // to 12 and the block at 19.
    const int dos = n + 15;
    sixtestsBlock(s, dos, d,
                  u"Remote Foucalt Test. SIXTESTS(DOS) INPUT DATA (FROM LYRNEX)"_s + stamp,
                  u"Primary diameter, mm."_s);
    // The DOS block's last record lies on row 2n+19 and it returns 2n+20, so four blank rows come
    // before this block: n = 4 gives DOS rows 19 to 27 and this block from 32.
    const int win = 2 * n + 24;
    const int end = sixtestsBlock(
        s, win, d, u"Remote Foucalt Test. SIXTESTS(Win) INPUT DATA (FROM LYRNEX)"_s + stamp,
        u"  "_s + fmt(d.obstruction_mm, "0.0") + u" Primary diameter, mm."_s);
    // The trailer follows directly on the row after the Windows block's last record.
    s.text(end, 1, u"*"_s);
    s.text(end + 1, 1, conicTargetsLine(d.e));
    const double sd = measuredReadingSd(*d.records);
    // A deviation of zero or below is written as 1.0000.
    s.text(end + 2, 1,
           u" "_s + fmt(sd > 0 ? sd : 1.0, "0.0000") + u"  Measurement std deviation, mm "_s);
    return s;
}

bool writeWorkbookFile(const QString& path, const Sheet& sheet, int* error) {
    QByteArray stream = biff8WorkbookStream(sheet);
    // Excel keeps a workbook stream in the container's large sectors, never
    // in its small-stream area: a short one is padded with zeros after the
    // last record, as Excel's own files are.
    if (stream.size() < 4096) stream.append(4096 - stream.size(), '\0');
    // No container means the stream does not fit; that is reported as EFBIG.
    const auto file = ole2Container(
        "Workbook", std::string_view(stream.constData(), static_cast<std::size_t>(stream.size())));
    if (!file) {
        if (error) *error = EFBIG;  // more rows than the container takes
        return false;
    }
    // The error pointer is passed on, so the caller's reason comes from the write's own failure.
    return writeFileAtomically(path, QByteArray(file->data(), static_cast<qsizetype>(file->size())),
                               error);
}

QString workbookFilePath(const Tester& t) {
    // The "00" format pads to two digits: 7 becomes 07, while 123 stays 123.
    return dataFilePath(t, dataFilePrefix(t) + fmt(t.st.kiroku_no, "00") + u".xls"_s);
}

bool SAVE_ZONE_Click(Tester& t) {
    if (!CHECK_FOLDER(t)) return false;
    const QString path = workbookFilePath(t);
    // The message of the design, with the file and the cause on a second line.
    auto fail = [&t, &path](const QString& why) {
        t.ports.op.message(QString::fromUtf8(kWorkbookFailure) + QLatin1Char('\n') + path +
                           u"："_s + why);
        return false;
    };
    // An existing file is replaced only on the operator's yes; a no leaves it untouched and
    // returns false through fail().
    if (QFileInfo::exists(path) &&
        !t.ports.op.ask(
            QString::fromUtf8(kWorkbookReplaceQuestion).arg(QFileInfo(path).fileName())))
        return fail(QString::fromUtf8(kWorkbookNotReplaced));
    // It starts at 0 so a failure that sets no code still gets the generic reason.
    int error = 0;
    if (!writeWorkbookFile(path, zoneWorkbookSheet(exportData(t), t.ports.clock), &error))
        return fail(writeFailureReason(error));
    // Only a successful write counts the current records as saved; a failure leaves n_saved as it
    // was.
    t.st.records.n_saved = t.st.records.n_kiroku;
    tellSaved(t, {path});
    UpCalls::run(t.up.RecordsSaved);
    return true;
}

void registerWorkbookEvents(Tester& t) {
    // The bool result is dropped; the lambda holds t by reference, so t must outlive the
    // registration.
    t.events.on(MainWindow::SAVE_ZONE, Event::Click, [&t] { SAVE_ZONE_Click(t); });
}
