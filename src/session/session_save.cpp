/*
 * Writes the session file of the live measurement beside its LIST file and hooks that write,
 * together with the crash journal, onto the record up-calls. saveSessionFile refuses to write when
 * there is nothing to save or no data folder. It also keeps a file of the same name that this
 * measurement did not write, unless the operator agrees or, with no display, a free number is
 * found. The path it writes is kept in t.session.written_path, so later saves of the same
 * measurement overwrite it without asking.
 */
#include "session/session_save.h"

#include <QFileInfo>

#include "core/numfmt.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/autog.h"
#include "core/windows/main_window.h"
#include "export/data_folder.h"
#include "session/session_file.h"
#include "session/session_journal.h"
#include "session/session_view.h"

using namespace Qt::StringLiterals;

const char* const kSessionReplaceQuestion =
    "この場所に '%1' という名前のファイルが既にあります。置き換えますか?";
const char* const kSessionKept = "セッションファイル '%1' はそのままにします。";
const char* const kSessionWriteFailure = "セッションファイルを書き込めません。";

QString sessionFilePath(const Tester& t, int number) {
    // For prefix "ABC" and measurement 7, fmt gives "07", so the name is "ABC07" followed by the
    // session suffix inside the data folder.
    return dataFilePath(t, dataFilePrefix(t) + fmt(number, "00") + QLatin1String(kSessionSuffix));
}

QString sessionFilePath(const Tester& t) { return sessionFilePath(t, t.st.kiroku_no); }

bool saveSessionFile(Tester& t) {
    const TesterState& s = t.st;
    // A read-only table or a reopened session is never written, so a session file only ever holds
    // live records.
    if (s.records.read_only || t.session.viewing) return false;
    if (s.records.n_kiroku == 0 && s.scans.empty()) return false;
    // Without its data folder no data file is written; the LIST and image
    // saves tell the operator so.
    const QString folder = dataFolderOf(dataFilePrefix(t));
    if (folder.isEmpty() || !QFileInfo(dataFilePath(t, folder)).isDir()) return false;
    QString path = sessionFilePath(t);
    // Written by this measurement: it follows the records without a question.
    if (QFileInfo::exists(path) && path != t.session.written_path) {
        // With no display, numbers from kiroku_no + 1 upward are tried: for measurement 5 with 05
        // and 06 taken, the file becomes 07. Past 32767 nothing is written.
        if (t.session.headless_say) {
            int number = s.kiroku_no;
            do {
                ++number;
            } while (number <= 32767 && QFileInfo::exists(sessionFilePath(t, number)));
            if (number > 32767) {
                t.session.headless_say(u"lyrnex: no free number for the session file "_s + path);
                return false;
            }
            const QString next = sessionFilePath(t, number);
            t.session.headless_say(u"lyrnex: %1 exists already; the session is saved as %2"_s.arg(
                QFileInfo(path).fileName(), QFileInfo(next).fileName()));
            path = next;
        } else if (!t.ports.op.ask(QString::fromUtf8(kSessionReplaceQuestion)
                                       .arg(QFileInfo(path).fileName()))) {
            t.ports.op.message(QString::fromUtf8(kSessionKept).arg(QFileInfo(path).fileName()));
            return false;
        }
    }
    QString error;
    if (!writeSession(path, sessionFromTester(t), &error)) {
        t.ports.op.message(
            QString::fromUtf8(kSessionWriteFailure) + QLatin1Char('\n') + path + u"："_s + error,
            Operator::Icon::Error);
        return false;
    }
    // Remembered so that the existence check above lets the next save of this measurement replace
    // its own file without asking.
    t.session.written_path = path;
    if (t.session.headless_say) t.session.headless_say(u"lyrnex: saved "_s + path);
    return true;
}

void registerSessionEvents(Tester& t) {
    // The maker's note goes into every session file until it is changed.
    t.ui[AUTOG::NoteCaption].text = u"メモ（前回の試験からの作業）"_s;
    // After a save the session file is written first, then the journal follows the records, which
    // removes it once nothing is unsaved.
    t.up.RecordsSaved = [&t] {
        saveSessionFile(t);
        JournalFollowRecords(t);
    };
    t.up.MeasurementEnded = [&t] { saveSessionFile(t); };
    t.up.RecordsJournal = [&t] { JournalFollowRecords(t); };
    registerSessionViewEvents(t);
}
