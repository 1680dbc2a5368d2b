/*
 * Builds the LIST report of a measurement and writes it, or the DOS input of sixtests, into the
 * data folder; it also writes the Windows input. Each write first takes an ExportData snapshot
 * through exportData. listReportLines stacks header lines, one row per record, and both sixtests
 * blocks. A successful LIST write marks every record as saved and runs the RecordsSaved callbacks.
 */
#include "export/list_report.h"

#include <QDir>
#include <cmath>

#include "core/numfmt.h"
#include "core/operator.h"
#include "core/record_table.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "export/data_folder.h"
#include "export/sixtests_blocks.h"
#include "export/text_file.h"
#include "platform/clock.h"

using namespace Qt::StringLiterals;

const char* const kListFailure =
    " データ格納のフォルダが存在しないか、sixtests　の起動に失敗しました。";
const char* const kSixwinFailure =
    " Windows版sixtestsの入力ファイル sixtests_win.txt をデータのフォルダに書き込めません"
    "でした。";

// Example: 0.0000004 and -0.0000004 both become 0, so the file never shows "-0.000" for a value
// below its printed precision.
double flushTiny(double v) { return std::fabs(v) < 0.000001 ? 0.0 : v; }

namespace {

// i is the record's 1-based index and is also written as the row's NO column. The difference uses
// th before flushing, so only the printed values are flushed.
QString row(const ExportData& d, int i) {
    const MeasurementRecord& r = (*d.records)[i];
    const double th = theoreticalValue(d, r.zone_mm);
    const double diff = r.knife_y - th;  // from the unreplaced theoretical value
    const QString sep = u", "_s;
    return fmt(i, "0") + sep + fmt(r.zone_no, "0") + sep + fmt(r.zone_mm, "0.00") + sep +
           fmt(r.zone_pix, "000") + sep + fmt(r.zone_pct, "000.00") + sep +
           fmt(r.knife_x, "0.0000") + sep + fmt(r.knife_y, "0.0000") + sep +
           fmt(flushTiny(th), "0.000") + u","_s + fmt(flushTiny(diff), "0.000") + sep +
           fmt(r.lum_right, "0.0") + sep + fmt(r.lum_centre, "0.0") + sep + fmt(r.lum_left, "0.0") +
           sep + fmt(r.lum_diff, "0.0") + sep + fmt(d.Z1, "0.000000");
}

// Three lines of two blanks separate the report's sections.
void appendGap(QStringList& out) {
    for (int i = 0; i < 3; ++i) out << u"  "_s;
}

}  // namespace

QStringList listReportLines(const ExportData& d, const Clock& clock) {
    QStringList out;
    // Read once for the header; each sixtests block reads the clock again for its own stamp.
    const QDateTime now = clock.now();
    out << u" LYRNEX 測定記録　"_s;
    out << u" 測定Ｎｏ :"_s + fmt(d.kiroku_no, "0") + QString(26, QLatin1Char(' ')) +
               fmtDate(now.date()) + u"    "_s + fmtTime(now.time());
    out << u" 口径 :"_s + fmt(d.M_R2, "0");
    out << u" PIX半径 :"_s + fmt(d.rad, "0");
    out << u" 焦点距離 :"_s + fmt(d.FL, "0.000");
    out << u" Z=1修正量 :"_s + fmt(d.Z1, "0.00000");
    out << u" ﾊﾟﾗﾎﾞﾗ係数 :"_s + fmt(d.e, "0.000000");
    out << u"NO, ｿﾞｰﾝ番号,半径,pix,ｿﾞｰﾝ%,Ｘ, Ｙ,理論値,理論値との差,輝度Ｒ,輝度中心,輝度Ｌ,"
           " 輝度差, R=0基準の理論値"_s;
    // Records are 1-based; with n_kiroku 0 the header is followed directly by the gap.
    for (int i = 1; i <= d.records->n_kiroku; ++i) out << row(d, i);
    appendGap(out);
    out << sixtestsDosBlock(d, clock);
    appendGap(out);
    out << sixtestsWinBlock(d, clock, WinBlock::InListFile);
    return out;
}

QString listFilePath(const Tester& t) {
    const QString prefix = t.ui[MainWindow::Text1].text;
    // Example: prefix "D" and kiroku_no 7 give "D07.TXT"; kiroku_no 123 gives "D123.TXT".
    const QString name = prefix + fmt(t.st.kiroku_no, "00") + u".TXT"_s;
    // The prefix names a folder and the start of a file name; a relative one is
    // taken from the data folder (the program folder unless the program is
    // installed), where the sixtests inputs lie too.
    return dataFilePath(t, name);
}

QString sixtestsDosPath(const Tester& t) { return dataFilePath(t, u"sixtests.txt"_s); }

QString sixtestsWinPath(const Tester& t) { return dataFilePath(t, u"sixtests_win.txt"_s); }

bool WRITE_LIST(Tester& t, ListMode mode) {
    const ExportData d = exportData(t);
    const QString path = mode == ListMode::List ? listFilePath(t) : sixtestsDosPath(t);
    // The result of creating the folder is not checked here; a folder that cannot be made shows up
    // as a failed write.
    makeDataFolder(t);
    const bool ok = mode == ListMode::List
                        ? writeTextFile(path, listReportLines(d, t.ports.clock))
                        : writeTextFile(path, sixtestsDosBlock(d, t.ports.clock));
    // The design's message, with the file that was not written.
    if (!ok) t.ports.op.message(QString::fromUtf8(kListFailure) + QLatin1Char('\n') + path);
    // Only the LIST mode marks records saved; writing sixtests.txt leaves n_saved unchanged.
    if (ok && mode == ListMode::List) {
        t.st.records.n_saved = t.st.records.n_kiroku;
        UpCalls::run(t.up.RecordsSaved);
    }
    return ok;
}

// Writes sixtests_win.txt from the same kind of snapshot; on failure it shows an error naming the
// path.
bool WRITE_SIXWIN(Tester& t) {
    const ExportData d = exportData(t);
    makeDataFolder(t);
    const bool ok =
        writeTextFile(sixtestsWinPath(t), sixtestsWinBlock(d, t.ports.clock, WinBlock::InputFile));
    if (!ok)
        t.ports.op.message(
            QString::fromUtf8(kSixwinFailure) + QLatin1Char('\n') + sixtestsWinPath(t),
            Operator::Icon::Error);
    return ok;
}
