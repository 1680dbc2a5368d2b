/*
 * Connects the history menu and the figure window's report and exchange buttons to their handlers.
 * Both writers get the figure through `windowFigure` and stop with a message when there is none.
 * They ask before replacing an existing file and write each file atomically. The window's output
 * line then shows the paths written or the cancellation.
 */
#include "history/history_events.h"

#include <QFileInfo>

#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "core/windows/rireki.h"
#include "export/data_folder.h"
#include "export/list_report.h"
#include "history/figure_exchange.h"
#include "history/figure_report.h"
#include "history/figure_source.h"
#include "history/report_path.h"
#include "platform/atomic_file.h"
#include "session/session_file.h"

using namespace Qt::StringLiterals;

namespace {

const char* const kNoFigure = " 面精度の計算結果がありません。";
const char* const kReportFailure =
    " ファイルを書き込めませんでした。データ格納のフォルダを確かめてください。";

}  // namespace

QString figureReportPath(const Tester& t) {
    QString list = listFilePath(t);
    // The list path is expected to end in a four-character extension. For example, `P00.TXT`
    // becomes `P00_REPORT.PDF`.
    list.chop(4);  // ".TXT"
    return list + u"_REPORT.PDF"_s;
}

namespace {

// The window's figure, with the name, date and note of a reopened session.
std::optional<MeasuredFigure> windowFigure(const Tester& t, const FigurePicture& figure,
                                           const SessionState& session) {
    std::optional<MeasuredFigure> m = recordsMeasuredFigure(t, figure);
    if (!m) return m;
    const QFileInfo list(listFilePath(t));
    // The live records look for the shadowgram beside the LIST file, using its full base name as
    // the stem.
    m->image_path = firstZoneImagePath(list.absolutePath(), list.completeBaseName());
    // While a session is being viewed, its file supplies the name and source and its folder
    // supplies the image. The date and note are replaced only when the session reads back;
    // otherwise the current time and the window's note remain.
    if (session.viewing) {
        const QFileInfo viewed(session.viewed_path);
        m->name = viewed.fileName();
        m->source = viewed.absoluteFilePath();
        if (const SessionRead r = readSession(session.viewed_path); r.ok()) {
            m->taken = r.session->written;
            m->note = r.session->note;
        }
        m->image_path = firstZoneImagePath(viewed.absolutePath(), viewed.baseName());
    }
    return m;
}

// Joins the lines with newlines, adds a final newline and encodes the text as UTF-8.
QByteArray textBytes(const QStringList& lines) { return (lines.join(u'\n') + u'\n').toUtf8(); }

}  // namespace

QStringList exchangeFilePaths(const Tester& t) {
    QString stem = listFilePath(t);
    stem.chop(4);  // ".TXT"
    // The path order must match the order of the `bytes` array in `writeExchangeFiles`.
    return {stem + u".wft"_s, stem + u"_rz.txt"_s, stem + u"_records.csv"_s};
}

bool writeExchangeFiles(Tester& t, const FigurePicture& figure, const SessionState& session) {
    const std::optional<MeasuredFigure> m = windowFigure(t, figure, session);
    if (!m) {
        t.ports.op.message(QString::fromUtf8(kNoFigure));
        return false;
    }
    const QStringList paths = exchangeFilePaths(t);
    // Every existing file is asked about before anything is written, so one refusal cancels all
    // three.
    for (const QString& p : paths)
        if (QFileInfo::exists(p) &&
            !t.ports.op.ask(u" %1 は既にあります。上書きしますか。"_s.arg(p))) {
            t.ui[MENSEIDO::OutputPath].text = u"出力を取りやめました。"_s;
            return false;
        }
    const QByteArray bytes[] = {wftFileBytes(*m), textBytes(rzFileLines(*m)),
                                textBytes(readingsCsvLines(*m))};
    // Files are written in order; a failure stops the loop, and any files already written stay on
    // disk.
    for (int i = 0; i < 3; ++i)
        if (!writeFileAtomically(paths[i], bytes[i])) {
            t.ports.op.message(QString::fromUtf8(kReportFailure) + u' ' + paths[i],
                               Operator::Icon::Error);
            return false;
        }
    t.ui[MENSEIDO::OutputPath].text = u"出力: "_s + paths.join(u" , "_s);
    return true;
}

bool writeFigureReport(Tester& t, const FigurePicture& figure, const SessionState& session) {
    std::optional<MeasuredFigure> m = windowFigure(t, figure, session);
    if (!m) {
        t.ports.op.message(QString::fromUtf8(kNoFigure));
        return false;
    }
    const QString path = figureReportPath(t);
    if (QFileInfo::exists(path) &&
        !t.ports.op.ask(u" %1 は既にあります。上書きしますか。"_s.arg(path))) {
        t.ui[MENSEIDO::OutputPath].text = u"出力を取りやめました。"_s;
        return false;
    }
    // The first zone's saved image, else what the camera shows now.
    const QImage current =
        t.frame.image().copy(0, 0, FrameBuffer::kWidth, FrameBuffer::kFrameHeight);
    const QByteArray pdf = figureReportPdf(*m, reportShadowgram(*m, current));
    // An empty PDF counts as a failure, like a failed write.
    if (pdf.isEmpty() || !writeFileAtomically(path, pdf)) {
        t.ports.op.message(QString::fromUtf8(kReportFailure), Operator::Icon::Error);
        return false;
    }
    t.ui[MENSEIDO::OutputPath].text = u"出力: "_s + path;
    return true;
}

// The handlers capture `figure` and `session` by reference, so both must outlive the registered
// events.
void registerHistoryEvents(Tester& t, const FigurePicture& figure, const SessionState& session) {
    t.ui[RIREKI::window].caption = u"履歴"_s;
    // The history lists the data folder's sessions: the folder of the prefix,
    // a relative one taken from the program folder.
    t.events.on(MainWindow::HistoryMenu, Event::Click, [&t] {
        Form& f = t.ui[RIREKI::window];
        // The folder is worked out again on each click, so a changed prefix takes effect the next
        // time the window opens.
        f[RIREKI::Folder].text =
            QFileInfo(dataFilePath(t, dataFolderOf(dataFilePrefix(t)))).absoluteFilePath();
        f.shown = true;
        f.toFront = true;
    });
    t.events.on(MENSEIDO::ReportPdf, Event::Click,
                [&t, &figure, &session] { writeFigureReport(t, figure, session); });
    t.events.on(MENSEIDO::ExportExchange, Event::Click,
                [&t, &figure, &session] { writeExchangeFiles(t, figure, session); });
}
