#include "measure/records.h"

#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/data.h"
#include "core/windows/main_window.h"
#include "graphs/graph_events.h"
#include "measure/record_listing.h"
#include "platform/clock.h"

using namespace Qt::StringLiterals;

const char* const kUnsavedClearQuestion =
    "LIST ファイルにも Excel ファイルにも保存していない記録が %1 件あります。"
    "記録をクリアしてもいいですか？";
const char* const kUnsavedEndQuestion =
    "LIST ファイルにも Excel ファイルにも保存していない記録が %1 件あります。"
    "保存せずに終了してもいいですか？";

const char* const kRecordsReadOnly =
    "読み取り専用のセッションを表示しています。記録・取消・クリア・自動測定はできません。"
    "「セッションを閉じる」で測定中の記録に戻ります。";

namespace {
// Views of the records (the figure window, the knife graph) follow the table.
void recordsChanged(Tester& t) {
    UpCalls::run(t.up.RecordsChanged);
    UpCalls::run(t.up.RecordsJournal);
    KnifeGraphFollowRecords(t);
}
}  // namespace

bool RecordsReadOnly(Tester& t) {
    if (!t.st.records.read_only) return false;
    t.ports.op.message(QString::fromUtf8(kRecordsReadOnly));
    return true;
}

bool RecordsMayBeLost(Tester& t, RecordLoss why) {
    const RecordTable& table = t.st.records;
    if (!table.hasUnsaved()) return true;
    const char* question = why == RecordLoss::Clear ? kUnsavedClearQuestion : kUnsavedEndQuestion;
    return t.ports.op.ask(QString::fromUtf8(question).arg(table.n_kiroku - table.n_saved));
}

void ResetRecordTable(Tester& t) { t.st.records = RecordTable{}; }

bool KIROKU_Click(Tester& t) {
    if (RecordsReadOnly(t)) return false;
    RecordTable& table = t.st.records;
    if (table.n_kiroku >= RecordTable::kSlots) {
        t.ports.op.message(u" 記録数オーバー（１６０個）"_s);
        return false;
    }
    const TesterState& s = t.st;
    MeasurementRecord& r = table[++table.n_kiroku];
    r.zone_no = s.pos_zone;
    r.zone_pix = s.pos_zone_p;
    r.zone_pct = s.pos_zone_p / s.M_R_P * 100.0;
    r.zone_mm = mirrorRadiusMm(s) * s.pos_zone_p / s.M_R_P;
    r.knife_x = s.POS_X_MM;
    r.knife_y = s.POS_Y_MM;
    // One record's zone luminances all come from the same set, chosen by the
    // digital filter switch; the centre is always the unfiltered reading.
    const bool filtered = s.DFCHK != 0;
    r.lum_centre = s.lum_c;
    r.lum_left = filtered ? s.lum_fl : s.lum_l;
    r.lum_right = filtered ? s.lum_fr : s.lum_r;
    r.lum_diff = filtered ? s.lum_fd : s.lum_d;
    // A slot may hold an older record's fields: a record by hand is a pass of
    // its own, read now, with no error estimated.
    r.set = 1;
    r.time_ms = t.ports.clock.monotonicMs();
    r.knife_y_se = 0;
    r.rejected = false;
    ShowRecordListing(t);
    recordsChanged(t);
    return true;
}

void RecordsCorrected(Tester& t) {
    ShowRecordListing(t);
    recordsChanged(t);
}

void KIROKU_CAN_Click(Tester& t) {
    if (RecordsReadOnly(t)) return;
    RecordTable& table = t.st.records;
    if (table.n_kiroku > 0) --table.n_kiroku;
    // A later record takes the slot: it is not the one that was saved.
    if (table.n_saved > table.n_kiroku) table.n_saved = table.n_kiroku;
    ShowRecordListing(t);
    recordsChanged(t);
}

void KIROKU_RES_Click(Tester& t) {
    if (RecordsReadOnly(t)) return;
    if (!RecordsMayBeLost(t, RecordLoss::Clear)) return;
    t.st.records.n_kiroku = 0;
    t.st.records.n_saved = 0;
    ShowRecordListing(t);
    recordsChanged(t);
}

void ShowRecordListing(Tester& t) {
    Form& data = t.ui[DATA::window];
    data[DATA::Label1].text = RecordZoneListing(t.st.records);
    data.shown = true;
}

void registerRecordEvents(Tester& t) {
    t.ui[DATA::window].caption = u"ｿﾞｰﾝ測定結果"_s;
    auto& ev = t.events;
    ev.on(MainWindow::KIROKU, Event::Click, [&t] { KIROKU_Click(t); });
    ev.on(MainWindow::KIROKU_CAN, Event::Click, [&t] { KIROKU_CAN_Click(t); });
    ev.on(MainWindow::KIROKU_RES, Event::Click, [&t] { KIROKU_RES_Click(t); });
    ev.on(MainWindow::ZONE_DISPAA, Event::Click, [&t] { ShowRecordListing(t); });
    ev.on(DATA::Command2, Event::Click, [&t] { KIROKU_RES_Click(t); });
    ev.on(DATA::Command1, Event::Click, [&t] { t.ui[DATA::window].shown = false; });
}
