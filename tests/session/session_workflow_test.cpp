#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/windows/autog.h"
#include "core/windows/data.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "export/list_report.h"
#include "measure/records.h"
#include "reduce/records_figure.h"
#include "session/session_command.h"
#include "session/session_file.h"
#include "session/session_journal.h"
#include "session/session_save.h"
#include "session/session_view.h"
#include "session_rig.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a function printed to a stream.
struct Captured {
    std::FILE* f = std::tmpfile();
    ~Captured() { std::fclose(f); }
    QString text() const {
        std::fflush(f);
        std::rewind(f);
        QByteArray b;
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, f))
            b.append(buf, static_cast<qsizetype>(n));
        return QString::fromLocal8Bit(b);
    }
};

struct SessionWorkflow : SessionRig {
    QString session() const { return dataPath(u"M07.lyrnex.json"_s); }
    // A record by hand at zone `zone`, knife Y `y`.
    void record(int zone, double y) {
        t.st.pos_zone = static_cast<std::int16_t>(zone);
        t.st.pos_zone_p = static_cast<std::int16_t>(150 - 20 * zone);
        t.st.POS_Y_MM = y;
        ASSERT_TRUE(KIROKU_Click(t));
    }
    int journalLines() const {
        const QByteArray j = readAll(journalPath(t));
        return j.isEmpty() ? 0 : static_cast<int>(j.count('\n'));
    }
};

// 測定値(LIST) leaves the session beside the LIST file; the same measurement
// writes it again without a question, a file of another measurement only
// when the operator says so.
TEST_F(SessionWorkflow, SavingTheListWritesTheSessionAndNeverReplacesAnotherUnasked) {
    fillRecords(1);
    t.ui[AUTOG::Note].text = u"after 20 min W stroke"_s;
    t.events.fire(MainWindow::SAVE_LIST, Event::Click);
    ASSERT_TRUE(QFileInfo::exists(dataPath(u"M07.TXT"_s)));
    SessionRead r = readSession(session());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.session->records.size(), 6u);
    EXPECT_EQ(r.session->note, u"after 20 min W stroke"_s);
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(u"|"_s).toStdString();

    // More records of the same measurement: the LIST question only.
    record(6, -1.25);
    p.op.answers = {true};
    t.events.fire(MainWindow::SAVE_LIST, Event::Click);
    ASSERT_EQ(p.op.shown.size(), 1u);
    EXPECT_TRUE(p.op.shown[0].text.contains(u"M07.TXT"_s));
    EXPECT_EQ(readSession(session()).session->records.size(), 7u);

    // A new measurement under the same number: the session file is asked about.
    p.op.clear();
    t.events.fire(MainWindow::KIROKU_RES, Event::Click);
    record(1, 0.5);
    const QByteArray before = readAll(session());
    p.op.answers = {true, false};  // replace the LIST, keep the session file
    t.events.fire(MainWindow::SAVE_LIST, Event::Click);
    ASSERT_EQ(p.op.shown.size(), 3u) << p.op.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(p.op.shown[1].text,
              QString::fromUtf8(kSessionReplaceQuestion).arg(u"M07.lyrnex.json"_s));
    EXPECT_EQ(p.op.shown[2].text, QString::fromUtf8(kSessionKept).arg(u"M07.lyrnex.json"_s));
    EXPECT_EQ(readAll(session()), before);

    // Answered Yes, it is replaced.
    p.op.clear();
    p.op.answers = {true, true};
    t.events.fire(MainWindow::SAVE_LIST, Event::Click);
    EXPECT_EQ(readSession(session()).session->records.size(), 1u);
}

TEST_F(SessionWorkflow, WithoutADisplayAnExistingSessionFileMakesWayForTheNextNumber) {
    QStringList said;
    t.session.headless_say = [&said](const QString& l) { said << l; };
    QFile other(session());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("an older session");
    other.close();
    fillRecords(1);
    ASSERT_TRUE(saveSessionFile(t));
    EXPECT_EQ(readAll(session()), "an older session");
    EXPECT_TRUE(readSession(dataPath(u"M08.lyrnex.json"_s)).ok());
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said[0],
              u"lyrnex: M07.lyrnex.json exists already; the session is saved as M08.lyrnex.json"_s);
    EXPECT_TRUE(p.op.shown.empty());
}

TEST_F(SessionWorkflow, AFailedWriteIsToldAndNothingIsLeftBehind) {
    fillRecords(1);
    QDir().mkpath(session());  // a folder where the file would go
    EXPECT_FALSE(saveSessionFile(t));
    ASSERT_EQ(p.op.shown.size(), 2u) << p.op.texts().join(u"|"_s).toStdString();
    EXPECT_TRUE(p.op.shown[1].text.startsWith(QString::fromUtf8(kSessionWriteFailure)));
    EXPECT_TRUE(QFileInfo(session()).isDir());
}

// A session written and reopened gives the same figure to the last printed
// digit: in the window's records and through --reduce.
TEST_F(SessionWorkflow, ReopenedAndReducedTheFigureIsTheSameToTheLastDigit) {
    fillRecords();
    t.ui[AUTOG::Note].text = u"15 min W stroke, 1/3 overhang"_s;
    const QStringList before = recordsFigureLines(t, 1);
    ASSERT_GT(before.size(), 5);
    ASSERT_TRUE(saveSessionFile(t));

    // --reduce on the session prints the lines the records printed.
    for (const QStringList& args :
         {QStringList{u"lyrnex"_s, u"--reduce"_s, session()},
          QStringList{u"lyrnex"_s, u"--reduce="_s + session(), u"--wavelength"_s, u"550"_s}}) {
        Captured out, err;
        const std::optional<int> rc = runSessionReduce(args, out.f, err.f);
        ASSERT_TRUE(rc.has_value());
        EXPECT_EQ(*rc, 0) << err.text().toStdString();
        const QString printed = out.text();
        EXPECT_TRUE(
            printed.startsWith(u"Mirror figure of M07.lyrnex.json (LYRNEX session, "
                               "measurement 07, 2026-12-13 19:30)\n"
                               "note: 15 min W stroke, 1/3 overhang\n"_s))
            << printed.toStdString();
        const QStringList lines = printed.split(u'\n');
        qsizetype at = 0;
        for (qsizetype i = 1; i < before.size(); ++i) {
            const QString want = before[i].mid(QStringLiteral("lyrnex: ").size());
            at = lines.indexOf(want, at);
            EXPECT_GE(at, 0) << want.toStdString() << "\n" << printed.toStdString();
            if (at < 0) break;
        }
    }

    // Reopened in the window, the records reduce to the same lines.
    const RecordTable live = t.st.records;
    ASSERT_TRUE(OpenSessionView(t, session()));
    EXPECT_EQ(recordsFigureLines(t, 1), before);
    CloseSessionView(t);
}

TEST_F(SessionWorkflow, ReduceLeavesOtherCommandLinesAndFilesToTheReductionCommand) {
    fillRecords(1);
    ASSERT_TRUE(saveSessionFile(t));
    // Content tells a session file under any name.
    const QString renamed = dataPath(u"copy.json"_s);
    ASSERT_TRUE(QFile::copy(session(), renamed));
    Captured out, err;
    EXPECT_EQ(runSessionReduce({u"lyrnex"_s, u"--reduce"_s, renamed}, out.f, err.f), 0);
    for (const QStringList& args :
         {QStringList{u"lyrnex"_s}, QStringList{u"lyrnex"_s, u"--reduce"_s, dataPath(u"M07.TXT"_s)},
          QStringList{u"lyrnex"_s, u"--reduce"_s, session(), u"--export"_s, u"wft"_s, u"x"_s},
          QStringList{u"lyrnex"_s, u"--reduce"_s, session(), u"--wavelength"_s, u"abc"_s},
          QStringList{u"lyrnex"_s, u"--reduce"_s}}) {
        Captured o, e;
        EXPECT_FALSE(runSessionReduce(args, o.f, e.f).has_value()) << args.join(u' ').toStdString();
    }
    // A session file that cannot be read says why, on the error stream.
    QFile bad(dataPath(u"M09.lyrnex.json"_s));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"format\": \"lyrnex-session\", \"version\": 99}");
    bad.close();
    Captured o, e;
    EXPECT_EQ(runSessionReduce({u"lyrnex"_s, u"--reduce"_s, bad.fileName()}, o.f, e.f), 1);
    EXPECT_TRUE(e.text().contains(u"written by a newer LYRNEX"_s)) << e.text().toStdString();
    EXPECT_TRUE(o.text().isEmpty());
}

// The reopened session is shown read-only, says so, and leaves the live
// records, sweeps and mirror as they were.
TEST_F(SessionWorkflow, AReopenedSessionIsReadOnlyAndTheLiveRecordsComeBack) {
    fillRecords(2);
    ASSERT_TRUE(saveSessionFile(t));
    // The live measurement goes on, on another mirror.
    t.events.fire(MainWindow::KIROKU_RES, Event::Click);
    p.op.clear();
    record(1, 0.25);
    record(2, -0.125);
    t.st.FL = 900;
    t.st.obstruction_mm = 0;
    t.st.scans = {ScanTable{}};
    t.ui[MainWindow::window].caption = u"LYRNEX Linux"_s;
    const RecordTable live = t.st.records;

    t.session.choose_file = [this](const QString& folder) {
        EXPECT_EQ(QDir(folder).canonicalPath(), QDir(dataPath(QString())).canonicalPath());
        return session();
    };
    t.events.fire(MainWindow::OPEN_SESSION, Event::Click);
    ASSERT_TRUE(t.session.viewing);
    EXPECT_TRUE(t.st.records.read_only);
    EXPECT_EQ(t.st.records.n_kiroku, 12);
    EXPECT_EQ(t.st.FL, 1200);
    EXPECT_EQ(t.st.obstruction_mm, 30);
    EXPECT_TRUE(t.st.scans.empty());
    EXPECT_TRUE(t.main().caption.contains(u"読み取り専用"_s));
    EXPECT_TRUE(t.main().caption.contains(u"M07.lyrnex.json"_s));
    EXPECT_TRUE(t.ui[DATA::window].caption.contains(u"読み取り専用"_s));
    EXPECT_EQ(t.ui[MENSEIDO::window].caption,
              u"面精度"_s + QString::fromUtf8(kSessionViewCaption).arg(u"M07.lyrnex.json"_s));
    EXPECT_EQ(t.ui[DATA::Label1].text.count(QChar(13)), 13);

    // Nothing is recorded, cancelled or cleared; no run starts.
    for (ControlId c : {MainWindow::KIROKU, MainWindow::KIROKU_CAN, MainWindow::KIROKU_RES}) {
        p.op.clear();
        t.events.fire(c, Event::Click);
        EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kRecordsReadOnly)});
        EXPECT_EQ(t.st.records.n_kiroku, 12);
    }
    // Nor does it leave a session file or a journal of its own.
    EXPECT_FALSE(saveSessionFile(t));
    EXPECT_FALSE(QFileInfo::exists(journalPath(t)) && journalLines() != 3);

    t.events.fire(MainWindow::CLOSE_SESSION, Event::Click);
    EXPECT_FALSE(t.session.viewing);
    EXPECT_FALSE(t.st.records.read_only);
    ASSERT_EQ(t.st.records.n_kiroku, 2);
    EXPECT_EQ(t.st.records[2].knife_y, live[2].knife_y);
    EXPECT_EQ(t.st.records.n_saved, live.n_saved);
    EXPECT_EQ(t.st.FL, 900);
    EXPECT_EQ(t.st.obstruction_mm, 0);
    EXPECT_EQ(t.st.scans.size(), 1u);
    EXPECT_EQ(t.main().caption, u"LYRNEX Linux"_s);
    EXPECT_EQ(t.ui[MENSEIDO::window].caption, u"面精度"_s);
    // Recording works again.
    record(3, 0.0625);
    EXPECT_EQ(t.st.records.n_kiroku, 3);
}

TEST_F(SessionWorkflow, AFileThatCannotBeReadChangesNothing) {
    record(1, 0.5);
    QFile bad(dataPath(u"M03.lyrnex.json"_s));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{ not json");
    bad.close();
    p.op.clear();
    EXPECT_FALSE(OpenSessionView(t, bad.fileName()));
    ASSERT_EQ(p.op.shown.size(), 1u);
    EXPECT_TRUE(p.op.shown[0].text.startsWith(QString::fromUtf8(kSessionOpenFailure)));
    EXPECT_TRUE(p.op.shown[0].text.contains(u"M03.lyrnex.json: not a session file"_s));
    EXPECT_FALSE(t.session.viewing);
    EXPECT_EQ(t.st.records.n_kiroku, 1);
    EXPECT_FALSE(t.st.records.read_only);
}

// Every record taken goes to the journal at once; a cancel writes it again,
// saving or clearing removes it.
TEST_F(SessionWorkflow, TheJournalFollowsTheRecordsUntilTheyAreSaved) {
    record(1, 0.5);
    EXPECT_EQ(journalLines(), 2);  // its header and the record
    record(2, -0.25);
    record(3, -0.75);
    EXPECT_EQ(journalLines(), 4);
    t.events.fire(MainWindow::KIROKU_CAN, Event::Click);
    EXPECT_EQ(journalLines(), 3);
    const JournalRead j = readJournal(journalPath(t));
    ASSERT_TRUE(j.records) << j.error.toStdString();
    EXPECT_EQ(j.records->n_kiroku, 2);
    EXPECT_EQ(j.records->slot[2].knife_y, -0.25);
    EXPECT_EQ(j.measurement_no, 7);

    // An automatic run moves the records to its origin in place: the
    // journal follows before the next record is added.
    t.st.records[1].knife_y -= 0.125;
    record(3, -0.75);
    const JournalRead moved = readJournal(journalPath(t));
    ASSERT_TRUE(moved.records) << moved.error.toStdString();
    EXPECT_EQ(moved.records->n_kiroku, 3);
    EXPECT_EQ(moved.records->slot[1].knife_y, 0.375);
    t.events.fire(MainWindow::KIROKU_CAN, Event::Click);

    t.events.fire(MainWindow::SAVE_LIST, Event::Click);
    EXPECT_FALSE(QFileInfo::exists(journalPath(t)));
    // The next record after a save journals the whole table again.
    record(3, -0.75);
    EXPECT_EQ(journalLines(), 4);
    p.op.answers = {true};
    t.events.fire(MainWindow::KIROKU_RES, Event::Click);
    EXPECT_FALSE(QFileInfo::exists(journalPath(t)));
}

// At the next start the records of a session that did not end are offered
// back: restored, discarded or kept for later.
TEST_F(SessionWorkflow, AJournalLeftOverIsOfferedBackAtTheNextStart) {
    record(1, 0.5);
    record(2, -0.1 / 3);
    const RecordTable crashed = t.st.records;
    // A line cut short by the crash is left out.
    {
        QFile j(journalPath(t));
        ASSERT_TRUE(j.open(QIODevice::Append));
        j.write("{\"zone_no\": 3, \"knife_y");
    }
    struct Answer {
        const char* name;
        std::deque<bool> answers;
        int restored;      // records that become the live ones
        bool journalKept;  // the journal still there
    };
    const Answer cases[] = {
        {"keep for later", {false, false}, 0, true},
        {"discard", {false, true}, 0, false},
    };
    const QByteArray journal = readAll(journalPath(t));
    for (const Answer& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile j(journalPath(t));
            ASSERT_TRUE(j.open(QIODevice::WriteOnly));
            j.write(journal);
        }
        FakePorts p2;
        Tester next{p2.ports()};
        registerAllEvents(next);
        next.st.program_folder = t.st.program_folder;
        p2.op.answers = c.answers;
        OfferJournal(next);
        ASSERT_GE(p2.op.shown.size(), 1u);
        EXPECT_TRUE(p2.op.shown[0].text.contains(u"記録 2 件"_s))
            << p2.op.shown[0].text.toStdString();
        EXPECT_EQ(next.st.records.n_kiroku, c.restored);
        // Kept under a name of its own: this session's records never write
        // over it, and the next start offers it again.
        EXPECT_FALSE(QFileInfo::exists(journalPath(t)));
        const QDir prog(t.st.program_folder);
        const QStringList kept = prog.entryList({u"lyrnex_journal_*.jsonl"_s}, QDir::Files);
        ASSERT_EQ(kept.size(), c.journalKept ? 1 : 0);
        if (!c.journalKept) continue;
        next.ui[MainWindow::Text1].text = t.ui[MainWindow::Text1].text;
        next.st.pos_zone_p = 100;
        next.st.M_R_P = 150;
        ASSERT_TRUE(KIROKU_Click(next));
        EXPECT_EQ(readAll(prog.filePath(kept[0])), journal);
        p2.op.clear();
        p2.op.answers = {false, true};
        OfferJournal(next);
        ASSERT_EQ(p2.op.shown.size(), 3u) << p2.op.texts().join(u"|"_s).toStdString();
        EXPECT_TRUE(p2.op.shown[0].text.contains(u"記録 1 件"_s));  // this start's own
        EXPECT_TRUE(p2.op.shown[2].text.contains(u"記録 2 件"_s));  // the one kept
        EXPECT_TRUE(prog.entryList({u"lyrnex_journal_*.jsonl"_s}, QDir::Files).isEmpty());
        EXPECT_EQ(next.st.records.n_kiroku, 2);
    }
    {
        QFile j(journalPath(t));
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write(journal);
    }
    FakePorts p2;
    Tester next{p2.ports()};
    registerAllEvents(next);
    next.st.program_folder = t.st.program_folder;
    next.ui[MainWindow::Text1].text = t.ui[MainWindow::Text1].text;
    p2.op.answers = {true};
    OfferJournal(next);
    ASSERT_EQ(next.st.records.n_kiroku, 2);
    EXPECT_EQ(next.st.records[2].knife_y, crashed[2].knife_y);
    EXPECT_EQ(next.st.records[1].time_ms, crashed[1].time_ms);
    EXPECT_TRUE(next.st.records.hasUnsaved());
    // The restored records are journaled again, whole.
    EXPECT_EQ(readJournal(journalPath(t)).records->n_kiroku, 2);
}

TEST_F(SessionWorkflow, AnUnreadableJournalIsToldAndKept) {
    QFile j(journalPath(t));
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write("garbage\n");
    j.close();
    OfferJournal(t);
    ASSERT_EQ(p.op.shown.size(), 1u);
    EXPECT_TRUE(p.op.shown[0].text.startsWith(QString::fromUtf8(kJournalUnreadable)));
    EXPECT_EQ(QDir(t.st.program_folder).entryList({u"lyrnex_journal_*.jsonl"_s}).size(), 1);
    EXPECT_EQ(t.st.records.n_kiroku, 0);
}

}  // namespace
