/*
 * Swaps a session file's records, sweeps and mirror into the tester state for read-only viewing
 * and back again. The live values are parked in t.session's live_ fields while the view is open,
 * and the window captions gain a banner naming the file. OpenSessionView closes any open view
 * before parking anything, so the live_ fields never hold a viewed session. CloseSessionView
 * restores the parked values and clears the view flag. Both call RecordsCorrected after the swap,
 * so it runs with the newly placed records.
 */
#include "session/session_view.h"

#include <QFileInfo>

#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/data.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "export/data_folder.h"
#include "measure/records.h"
#include "session/session_file.h"

using namespace Qt::StringLiterals;

const char* const kSessionViewCaption = "　【セッション表示・読み取り専用：%1】";
const char* const kSessionOpenFailure = "セッションファイルを開けません。";
const char* const kSessionOpened =
    "セッション %1 を読み取り専用で開きました（測定No.%2、%3、記録 %4 件）。\n"
    "測定中の記録はそのまま残っています。「セッションを閉じる」で戻ります。";
const char* const kNoSessionChooser = "セッションファイルを選べません。";

bool OpenSessionView(Tester& t, const QString& path) {
    // The file is read before anything is touched, so a file that cannot be read leaves the state
    // as it was.
    const SessionRead read = readSession(path);
    if (!read.ok()) {
        t.ports.op.message(QString::fromUtf8(kSessionOpenFailure) + QLatin1Char('\n') + read.error,
                           Operator::Icon::Warning);
        return false;
    }
    const Session& s = *read.session;
    // Done before parking, so the live_ fields receive the live state and not that of a previous
    // viewed session.
    CloseSessionView(t);

    SessionState& v = t.session;
    TesterState& st = t.st;
    v.live_records = st.records;
    v.live_scans = st.scans;
    v.live_M_R2 = st.M_R2;
    v.live_FL = st.FL;
    v.live_PARAB = st.PARAB;
    v.live_obstruction_mm = st.obstruction_mm;
    v.live_caption = t.ui[MainWindow::window].caption;
    v.live_data_caption = t.ui[DATA::window].caption;
    v.viewing = true;
    v.viewed_path = path;

    st.records = sessionRecordTable(s);
    // The flag also stops saveSessionFile from writing the viewed records.
    st.records.read_only = true;
    st.scans = s.scans;
    st.M_R2 = s.mirror.diameter_mm;
    st.FL = s.mirror.focal_length_mm;
    st.PARAB = s.mirror.parab;
    st.obstruction_mm = s.mirror.obstruction_mm;
    const QString name = QFileInfo(path).fileName();
    const QString banner = QString::fromUtf8(kSessionViewCaption).arg(name);
    // Built from the parked captions, so reopening does not stack banners. The figure window's
    // caption is appended to as it stands.
    t.ui[MainWindow::window].caption = v.live_caption + banner;
    t.ui[DATA::window].caption = v.live_data_caption + banner;
    t.ui[MENSEIDO::window].caption += banner;
    RecordsCorrected(t);

    // A session without a valid written time shows "?".
    QString when = s.written.isValid() ? s.written.toString(u"yyyy-MM-dd HH:mm"_s) : u"?"_s;
    QString text = QString::fromUtf8(kSessionOpened)
                       .arg(name)
                       .arg(s.measurement_no)
                       .arg(when)
                       .arg(s.records.size());
    if (!s.note.isEmpty()) text += u"\nメモ: "_s + s.note;
    t.ports.op.message(text, Operator::Icon::Information);
    return true;
}

void CloseSessionView(Tester& t) {
    SessionState& v = t.session;
    if (!v.viewing) return;
    TesterState& st = t.st;
    st.records = v.live_records;
    st.scans = v.live_scans;
    st.M_R2 = v.live_M_R2;
    st.FL = v.live_FL;
    st.PARAB = v.live_PARAB;
    st.obstruction_mm = v.live_obstruction_mm;
    t.ui[MainWindow::window].caption = v.live_caption;
    t.ui[DATA::window].caption = v.live_data_caption;
    QString& figure = t.ui[MENSEIDO::window].caption;
    // Cuts the figure caption where the banner's first two characters begin. When they are absent,
    // indexOf gives -1 and left(-1) keeps the whole caption.
    figure = figure.left(figure.indexOf(QString::fromUtf8(kSessionViewCaption).left(2)));
    v.viewing = false;
    v.viewed_path.clear();
    // The parked copies are emptied once restored; viewing is already false, so a second close
    // returns at the check above.
    v.live_records = RecordTable{};
    v.live_scans.clear();
    RecordsCorrected(t);
}

void OPEN_SESSION_Click(Tester& t) {
    if (!t.session.choose_file) {
        t.ports.op.message(QString::fromUtf8(kNoSessionChooser));
        return;
    }
    // The chooser starts in the measurement's data folder.
    const QString folder = dataFilePath(t, dataFolderOf(dataFilePrefix(t)));
    const QString path = t.session.choose_file(folder);
    // An empty path means nothing was chosen, and the view stays as it is.
    if (!path.isEmpty()) OpenSessionView(t, path);
}

void registerSessionViewEvents(Tester& t) {
    t.events.on(MainWindow::OPEN_SESSION, Event::Click, [&t] { OPEN_SESSION_Click(t); });
    t.events.on(MainWindow::CLOSE_SESSION, Event::Click, [&t] { CloseSessionView(t); });
}
