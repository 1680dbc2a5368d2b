#include "export/sixtests_commands.h"

#include <QFileInfo>

#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "export/data_folder.h"
#include "export/list_report.h"
#include "platform/program_starter.h"

using namespace Qt::StringLiterals;

namespace {

// sixtests reads its input from its working folder, the data folder, where
// it is looked for first (then on PATH).
bool startProgram(Tester& t, const QString& program, const QStringList& args) {
    return t.ports.starter && t.ports.starter->start(program, args, dataFolder(t.st));
}

}  // namespace

const char* const kListReplaceQuestion =
    "この場所に '%1' という名前のファイルが既にあります。置き換えますか?";
const char* const kListEmptyKept = "記録がありません。'%1' はそのままにします。";

void SAVE_LIST_Click(Tester& t) {
    const QFileInfo file(listFilePath(t));
    if (file.exists()) {
        if (t.st.records.n_kiroku == 0) {
            t.ports.op.message(QString::fromUtf8(kListEmptyKept).arg(file.fileName()));
            return;
        }
        if (!t.ports.op.ask(QString::fromUtf8(kListReplaceQuestion).arg(file.fileName()))) return;
    }
    // The Windows input follows every LIST save, whether or not the LIST was written.
    const bool listOk = WRITE_LIST(t, ListMode::List);
    const bool winOk = WRITE_SIXWIN(t);
    QStringList saved;
    if (listOk) saved << listFilePath(t);
    if (winOk) saved << sixtestsWinPath(t);
    if (!saved.isEmpty()) tellSaved(t, saved);
}

void sixtests_go_Click(Tester& t) {
    // Both inputs are complete before sixtests starts.
    const bool dosOk = WRITE_LIST(t, ListMode::Sixtests);
    const bool winOk = WRITE_SIXWIN(t);
    QStringList saved;
    if (dosOk) saved << sixtestsDosPath(t);
    if (winOk) saved << sixtestsWinPath(t);
    if (!saved.isEmpty()) tellSaved(t, saved);
    if (!dosOk) return;
    if (t.st.SIXTESTS_K != 0) {
        if (!startProgram(t, u"SIXGO.bat"_s, {})) {
            t.ports.op.message(QString::fromUtf8(kListFailure));
            return;
        }
        t.ports.op.message(
            u" Dosプロンプトが表示されています。データが正しければEnterキーで、グラフが出ます。"_s);
        return;
    }
    // The Windows version would read an old sixtests_win.txt: WRITE_SIXWIN has
    // said why it is not started.
    if (!winOk) return;
    if (!startProgram(t, u"sixtests.exe"_s, {u"sixtests_win.txt"_s}))
        t.ports.op.message(QString::fromUtf8(kListFailure));
}

void sixtests_cng_Click(Tester& t) {
    const bool dos = t.st.SIXTESTS_K != 0;
    const QString question = dos ? u" SIXTESTSは、現在DOS版です。WINDOWS版に切り替えますか。"_s
                                 : u" SIXTESTSは、現在Windows版です。DOS版に切り替えますか。"_s;
    if (t.ports.op.ask(question)) t.st.SIXTESTS_K = dos ? 0 : 1;
}

void registerExportEvents(Tester& t) {
    auto& ev = t.events;
    ev.on(MainWindow::SAVE_LIST, Event::Click, [&t] { SAVE_LIST_Click(t); });
    ev.on(MainWindow::sixtests_go, Event::Click, [&t] { sixtests_go_Click(t); });
    ev.on(MainWindow::sixtests_cng, Event::Click, [&t] { sixtests_cng_Click(t); });
}
