#include "session/session_journal.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "core/operator.h"
#include "core/tester.h"
#include "export/data_folder.h"
#include "measure/records.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "session/session_file.h"

using namespace Qt::StringLiterals;

const char* const kJournalFound =
    "終了していないセッションの記録が見つかりました（記録 %1 件、測定No.%2、%3 から）。"
    "この記録を復元しますか？";
const char* const kJournalDiscard =
    "見つかった記録を破棄しますか？（「いいえ」: 次回の起動までそのまま残します）";
const char* const kJournalUnreadable = "終了していないセッションの記録を読めません。";

namespace {

constexpr const char* kJournalFormat = "lyrnex-journal";
constexpr qint64 kJournalMaxBytes = 4 << 20;

QByteArray line(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray header(const Tester& t) {
    return line(QJsonObject{{u"format"_s, QString::fromLatin1(kJournalFormat)},
                            {u"version"_s, 1},
                            {u"prefix"_s, dataFilePrefix(t)},
                            {u"measurement_no"_s, t.st.kiroku_no},
                            {u"started"_s, t.ports.clock.now().toString(Qt::ISODate)}});
}

// Appends bytes and puts them on the disk before the next record is taken.
bool append(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    if (ok) ::fsync(f.handle());
    return ok;
}

// Whether the journal holds records 1 ... n as the table has them now: the
// automatic run moves earlier records to its origin in place, and then the
// journal is written again rather than appended to.
bool journalHolds(const QString& path, const RecordTable& table, int n) {
    const JournalRead j = readJournal(path);
    if (!j.records || j.records->n_kiroku != n) return false;
    for (int i = 1; i <= n; ++i)
        if (sessionRecordJson((*j.records)[i]) != sessionRecordJson(table[i])) return false;
    return true;
}

}  // namespace

QString journalPath(const Tester& t) {
    return QDir(t.st.program_folder).filePath(u"lyrnex_journal.jsonl"_s);
}

void DiscardJournal(Tester& t) {
    QFile::remove(journalPath(t));
    t.session.journaled = 0;
}

void JournalFollowRecords(Tester& t) {
    const RecordTable& table = t.st.records;
    if (table.read_only || t.session.viewing) return;
    // A new measurement starts when the table is emptied: its session file
    // is a new one.
    if (table.n_kiroku == 0) t.session.written_path.clear();
    if (!table.hasUnsaved()) {
        if (t.session.journaled > 0 || QFileInfo::exists(journalPath(t))) DiscardJournal(t);
        return;
    }
    const QString path = journalPath(t);
    if (t.session.journaled > 0 && table.n_kiroku > t.session.journaled &&
        journalHolds(path, table, t.session.journaled)) {
        QByteArray bytes;
        for (int i = t.session.journaled + 1; i <= table.n_kiroku; ++i)
            bytes += line(sessionRecordJson(table[i]));
        if (append(path, bytes)) t.session.journaled = table.n_kiroku;
        return;
    }
    // The first unsaved record, a cancel or a correction: the whole table.
    QByteArray bytes = header(t);
    for (int i = 1; i <= table.n_kiroku; ++i) bytes += line(sessionRecordJson(table[i]));
    t.session.journaled = writeFileAtomically(path, bytes) ? table.n_kiroku : 0;
}

JournalRead readJournal(const QString& path) {
    JournalRead out;
    QFile f(path);
    if (QFileInfo(path).size() > kJournalMaxBytes) {
        out.error = u"%1: larger than 4 MiB"_s.arg(path);
        return out;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = u"%1: %2"_s.arg(path, f.errorString());
        return out;
    }
    const QList<QByteArray> lines = f.readAll().split('\n');
    const QJsonObject head = QJsonDocument::fromJson(lines.value(0)).object();
    if (head.value(u"format"_s).toString() != QLatin1String(kJournalFormat)) {
        out.error = u"%1: line 1: not the header of a journal"_s.arg(path);
        return out;
    }
    out.prefix = head.value(u"prefix"_s).toString();
    out.measurement_no = head.value(u"measurement_no"_s).toInt();
    out.started = head.value(u"started"_s).toString();
    RecordTable table;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        QJsonParseError perr;
        const QJsonDocument doc = QJsonDocument::fromJson(lines[i], &perr);
        QString why;
        std::optional<MeasurementRecord> r;
        if (perr.error == QJsonParseError::NoError && doc.isObject())
            r = sessionRecordFromJson(doc.object(), &why);
        else
            why = u"not JSON"_s;
        if (!r) {
            // A line cut short by the crash ends the journal: the records
            // before it are whole.
            if (i == lines.size() - 1 || (i == lines.size() - 2 && lines.last().isEmpty())) break;
            out.error = u"%1: line %2: %3"_s.arg(path).arg(i + 1).arg(why);
            return out;
        }
        if (table.n_kiroku >= RecordTable::kSlots) {
            out.error = u"%1: more than %2 records"_s.arg(path).arg(RecordTable::kSlots);
            return out;
        }
        table[++table.n_kiroku] = *r;
    }
    out.records = table;
    return out;
}

namespace {

// A journal kept for a later start takes a name of its own, so that the
// journal of this session never writes over it.
void keepForLater(Tester& t, const QString& path) {
    if (path != journalPath(t)) return;
    const QString stamp = t.ports.clock.now().toString(u"yyyyMMdd_HHmmss_zzz"_s);
    QFile::rename(path,
                  QDir(t.st.program_folder).filePath(u"lyrnex_journal_"_s + stamp + u".jsonl"_s));
}

// Offers one journal; true when its records became the live ones.
bool offerOne(Tester& t, const QString& path) {
    const JournalRead j = readJournal(path);
    Operator& op = t.ports.op;
    if (!j.records) {
        op.message(QString::fromUtf8(kJournalUnreadable) + QLatin1Char('\n') + j.error,
                   Operator::Icon::Warning);
        keepForLater(t, path);
        return false;
    }
    if (j.records->n_kiroku == 0) {
        QFile::remove(path);
        return false;
    }
    const QString found = QString::fromUtf8(kJournalFound)
                              .arg(j.records->n_kiroku)
                              .arg(j.measurement_no)
                              .arg(j.started);
    if (op.ask(found)) {
        QFile::remove(path);
        t.st.records = *j.records;
        t.st.records.n_saved = 0;
        t.st.records.read_only = false;
        t.session.journaled = 0;  // journaled again, whole, under this session's header
        RecordsCorrected(t);
        return true;
    }
    if (op.ask(QString::fromUtf8(kJournalDiscard)))
        QFile::remove(path);
    else
        keepForLater(t, path);
    return false;
}

}  // namespace

void OfferJournal(Tester& t) {
    // The journal of the last session, then those kept from earlier starts.
    const QDir folder(t.st.program_folder);
    QStringList paths;
    if (QFileInfo::exists(journalPath(t))) paths << journalPath(t);
    for (const QString& name :
         folder.entryList({u"lyrnex_journal_*.jsonl"_s}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    for (const QString& path : paths)
        if (offerOne(t, path)) return;
}
