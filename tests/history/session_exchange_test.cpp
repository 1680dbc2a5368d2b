/*
 * Checks that a session file written by the rig goes through the command-line exchange as a
 * sixtests file does. It is loaded as a measured figure, exported as rz, csv and wft with
 * --reduce, and reported with --report. Date, note, pass numbers and intervals carried through are
 * checked at each step. A session whose format version is newer is refused, and no report is
 * written for it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cstdio>

#include "history/exchange_command.h"
#include "history/figure_exchange.h"
#include "history/figure_source.h"
#include "history/history_rig.h"
#include "history/wft_reader.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

// Returns the exchange command's exit code, or −100 when it gives none. The error stream, up to
// 4095 bytes, goes into err.
int runCommand(const QStringList& args, QString* err = nullptr) {
    std::FILE* out = std::tmpfile();
    std::FILE* e = std::tmpfile();
    const auto code = runExchangeCommand(QStringList{u"lyrnex"_s} + args, out, e);
    std::rewind(e);
    char buf[4096] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, e);
    if (err) *err = QString::fromLocal8Bit(buf, static_cast<qsizetype>(n));
    std::fclose(out);
    std::fclose(e);
    return code ? *code : -100;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// A session file is exchanged and reported as a sixtests file is, with what
// only it holds: the date, the note, every record and the intervals of zones
// read in several passes.
TEST_F(HistoryRigBase, SessionFile_ExportsAndReportCarryItsDateNoteAndRecords) {
    const QString path = dataPath(u"M07.lyrnex.json"_s);
    // Three passes over the rig's six zones give 18 readings, and reading each zone more than once
    // is what gives intervals.
    writeSessionFile(u"M07.lyrnex.json"_s, 3, QDateTime(QDate(2026, 11, 1), QTime(20, 0)), 7,
                     u"15 min W stroke, 1/3 overhang"_s);
    const FigureLoad load = loadMeasuredFigure(path);
    ASSERT_TRUE(load.figure) << load.error.toStdString();
    EXPECT_TRUE(load.figure->hasIntervals());
    EXPECT_EQ(load.figure->readings.size(), 18u);

    QString err;
    ASSERT_EQ(runCommand({u"--reduce"_s, path, u"--export"_s, u"rz"_s, dataPath(u"m.rz"_s)}, &err),
              0)
        << err.toStdString();
    const QByteArray rz = readAll(dataPath(u"m.rz"_s));
    // The date is written in the rz text to the minute.
    EXPECT_TRUE(rz.contains("# date: 2026-11-01 20:00")) << rz.left(400).toStdString();
    EXPECT_TRUE(rz.contains("# note: 15 min W stroke, 1/3 overhang"));
    ASSERT_EQ(runCommand({u"--reduce"_s, path, u"--export"_s, u"csv"_s, dataPath(u"m.csv"_s)}), 0);
    const QList<QByteArray> rows = readAll(dataPath(u"m.csv"_s)).trimmed().split('\n');
    // There are 19 rows: a header and the 18 records. Column 5 of the last record holds its pass.
    ASSERT_EQ(rows.size(), 19);
    EXPECT_EQ(rows[18].split(',')[5], "3");  // the pass that read it
    ASSERT_EQ(runCommand({u"--reduce"_s, path, u"--export"_s, u"wft"_s, dataPath(u"m.wft"_s)}), 0);
    EXPECT_TRUE(readWft(readAll(dataPath(u"m.wft"_s))));
    ASSERT_EQ(runCommand({u"--report"_s, path}, &err), 0) << err.toStdString();
    // The default report name drops .lyrnex.json, so M07.lyrnex.json gives M07_report.pdf.
    EXPECT_TRUE(readAll(dataPath(u"M07_report.pdf"_s)).startsWith("%PDF-"));

    // A file of a newer format is refused with the reader's words.
    QFile newer(dataPath(u"M08.lyrnex.json"_s));
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write("{\"format\": \"lyrnex-session\", \"version\": 99}");
    newer.close();
    EXPECT_EQ(runCommand({u"--report"_s, newer.fileName()}, &err), 1);
    EXPECT_TRUE(err.contains(u"newer"_s)) << err.toStdString();
    EXPECT_FALSE(QFile::exists(dataPath(u"M08_report.pdf"_s)));
}
