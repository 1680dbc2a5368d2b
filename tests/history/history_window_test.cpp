/*
 * Drives the history window from the main window's history menu and checks five things. It lists
 * the session files written by the rig, overlays two chosen sessions and offers their difference,
 * and imports an r, z text file while refusing a malformed one by its line. It saves the list CSV,
 * overlay CSV and overlay PNG into the data folder, and asks before replacing a saved file. The
 * fixture adds a WindowManager over the rig's Tester, and widgets are found by their accessible
 * names.
 */
#include "ui/history_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/windows/main_window.h"
#include "core/windows/rireki.h"
#include "history/history_rig.h"
#include "history/session_history.h"
#include "ui/window_manager.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

struct HistoryWindowTest : HistoryRigBase {
    WindowManager wm{t};
    HistoryWindowTest() { registerWindows(wm); }

    void writeSessions(int n) {
        // Names are zero-padded to two digits, so i = 1 gives M01.lyrnex.json. Passes run 1 + i %
        // 3, so i = 1, 2, 3 give 2, 3 and 1 passes. Each file is dated i November at 20:00 UTC
        // with measurement number i.
        for (int i = 1; i <= n; ++i)
            writeSessionFile(u"M%1.lyrnex.json"_s.arg(i, 2, 10, QLatin1Char('0')), 1 + i % 3,
                             QDateTime(QDate(2026, 11, i), QTime(20, 0), Qt::UTC), i);
    }
    QWidget* open() {
        t.events.fire(MainWindow::HistoryMenu, Event::Click);
        // The window is fetched only after refreshAll has run following the menu event; callers
        // assert the result is non-null.
        wm.refreshAll();
        return wm.window(RIREKI::window);
    }
    // Returns the first child of type W whose accessible name matches, or null when there is none.
    template <class W>
    W* find(QWidget* w, const QString& name) {
        for (W* c : w->findChildren<W*>())
            if (c->accessibleName() == name) return c;
        return nullptr;
    }
    // An unreadable file yields an empty array, so the checks that use it fail instead of
    // crashing.
    QByteArray readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(HistoryWindowTest, ListsOverlaysImportsAndSavesSayingWhere) {
    writeSessions(3);
    QWidget* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(t.ui[RIREKI::Folder].text, QFileInfo(dataPath(QString())).absoluteFilePath());
    auto* table = find<QTableWidget>(w, u"List"_s);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 2)->text(), u"M01.lyrnex.json"_s);

    // Two chosen: both overlaid; their difference offered.
    table->selectRow(0);
    // Select plus Rows adds row 2 to the selection made by selectRow, so rows 0 and 2 are both
    // chosen.
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    auto* a = find<QComboBox>(w, u"DifferenceA"_s);
    auto* b = find<QComboBox>(w, u"DifferenceB"_s);
    ASSERT_EQ(a->count(), 3);  // none and the two chosen
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to act as the
    // user's choice.
    a->setCurrentIndex(1);
    Q_EMIT a->activated(1);
    b->setCurrentIndex(2);
    Q_EMIT b->activated(2);

    // An r, z text joins the list, chosen; a bad one is refused with its line.
    const QString rz = dataPath(u"interferometer.txt"_s);
    QFile f(rz);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line starts with '#' and is skipped, leaving four r, z pairs.
    f.write("# measured otherwise\n0 0\n30 -10\n60 5\n75 12\n");
    f.close();
    EXPECT_TRUE(importIntoHistory(w, rz));
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(3, 2)->text(), u"interferometer.txt"_s);
    const QString bad = dataPath(u"bad.txt"_s);
    QFile g(bad);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("0 0\n10 x\n");
    g.close();
    EXPECT_FALSE(importIntoHistory(w, bad));
    EXPECT_TRUE(p.op.texts().last().contains(u"2 行目"_s)) << p.op.texts().last().toStdString();

    // The saves go into the data folder and say where.
    find<QPushButton>(w, u"SaveListCsv"_s)->click();
    const QString list = dataPath(u"history_list.csv"_s);
    EXPECT_EQ(readAll(list).count('\n'), 4);
    // The status path is built from the Folder label, which ties the saved file to the folder the
    // window shows.
    EXPECT_EQ(t.ui[RIREKI::SaveStatus].text,
              u"保存: "_s + QDir(t.ui[RIREKI::Folder].text).filePath(u"history_list.csv"_s));
    find<QPushButton>(w, u"SaveOverlayCsv"_s)->click();
    const QByteArray csv = readAll(dataPath(u"history_overlay.csv"_s));
    EXPECT_TRUE(csv.startsWith("r_mm,")) << csv.left(200).toStdString();
    // Only the header line is searched; it must name the imported curve and, since A and B were
    // chosen, a difference column.
    EXPECT_TRUE(csv.left(csv.indexOf('\n')).contains("interferometer.txt"));
    EXPECT_TRUE(csv.left(csv.indexOf('\n')).contains("difference "));
    find<QPushButton>(w, u"SaveOverlayPng"_s)->click();
    const QImage png(dataPath(u"history_overlay.png"_s));
    EXPECT_EQ(png.size(), QSize(800, 480));
    // Again: asked, and kept when the answer is No.
    p.op.answers = {false};
    find<QPushButton>(w, u"SaveOverlayPng"_s)->click();
    EXPECT_TRUE(p.op.texts().last().contains(u"上書きしますか"_s));
    EXPECT_EQ(t.ui[RIREKI::SaveStatus].text, u"保存を取りやめました。"_s);
}
