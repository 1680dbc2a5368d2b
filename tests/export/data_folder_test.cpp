#include "export/data_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/windows/main_window.h"
#include "export/list_report.h"
#include "export/workbook.h"
#include "export_rig.h"
#include "support/records_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// The installed program: the program folder is the hidden configuration
// folder, the measurement files go to LYRNEX among the user's documents,
// which no save has made yet.
struct InstalledDataFolder : ExportRig {
    FakeProgramStarter starter;
    QString docs = dir.filePath(u"Documents/LYRNEX"_s);

    InstalledDataFolder() {
        t.ports.starter = &starter;
        t.st.data_folder = docs;
        t.ui[MainWindow::DataFilePrefix].text = docs + u"/M"_s;
    }
    QStringList programFolderFiles() {
        return QDir(t.st.program_folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }
};

}  // namespace

TEST_F(InstalledDataFolder, EverySaveMakesTheFolderWritesThereAndSaysWhere) {
    const QString saved = u"保存しました: "_s;
    struct Case {
        ControlId menu;
        QStringList files;  // in the documents folder, in the order told
    } cases[] = {
        {MainWindow::SAVE_LIST, {u"M03.TXT"_s, u"sixtests_win.txt"_s}},
        {MainWindow::SAVE_ZONE, {u"M03.xls"_s}},
        {MainWindow::sixtests_go, {u"sixtests.txt"_s, u"sixtests_win.txt"_s}},
    };
    for (const Case& c : cases) {
        QDir(dir.filePath(u"Documents"_s)).removeRecursively();
        p.op.notices.clear();
        ASSERT_TRUE(t.events.fire(c.menu, Event::Click));
        QStringList paths;
        for (const QString& f : c.files) {
            paths << docs + u"/"_s + f;
            EXPECT_TRUE(QFileInfo::exists(paths.back())) << qPrintable(paths.back());
        }
        EXPECT_EQ(p.op.notices, QStringList{saved + paths.join(u"、"_s)}) << c.menu.name();
        EXPECT_TRUE(p.op.shown.empty()) << qPrintable(p.op.texts().join(u"|"_s));
        EXPECT_TRUE(programFolderFiles().isEmpty())
            << qPrintable(programFolderFiles().join(u" "_s));
    }
    // sixtests runs where its inputs are.
    ASSERT_EQ(starter.calls.size(), 1u);
    EXPECT_EQ(starter.calls[0].folder, docs);
}

TEST_F(InstalledDataFolder, RelativePrefixIsTakenFromTheDataFolder) {
    QDir().mkpath(docs + u"/mirror1"_s);
    t.ui[MainWindow::DataFilePrefix].text = u"mirror1/M"_s;
    EXPECT_EQ(workbookFilePath(t), docs + u"/mirror1/M03.xls"_s);
    EXPECT_EQ(listFilePath(t), docs + u"/mirror1/M03.TXT"_s);
    EXPECT_TRUE(CHECK_FOLDER(t));
}

TEST_F(InstalledDataFolder, APrefixElsewhereMakesNoFolder) {
    // A folder outside the data folder is the operator's to make: refused as
    // the design refuses it, and the documents folder is not made for it.
    t.ui[MainWindow::DataFilePrefix].text = dir.filePath(u"nowhere/M"_s);
    EXPECT_FALSE(CHECK_FOLDER(t));
    EXPECT_EQ(p.op.texts(),
              QStringList{QString::fromUtf8(kNoDataFolder) + dir.filePath(u"nowhere/"_s)});
    EXPECT_FALSE(QFileInfo::exists(docs));
    // A folder inside it is not made either, only the data folder itself.
    p.op.clear();
    t.ui[MainWindow::DataFilePrefix].text = docs + u"/sub/M"_s;
    EXPECT_FALSE(CHECK_FOLDER(t));
    EXPECT_TRUE(QFileInfo(docs).isDir());
    EXPECT_FALSE(QFileInfo::exists(docs + u"/sub"_s));
}

TEST_F(InstalledDataFolder, AFailedSaveNamesTheFile) {
    // The documents folder cannot be made: a file stands in its way.
    QFile blocker(dir.filePath(u"Documents"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(t.events.fire(MainWindow::SAVE_LIST, Event::Click));
    EXPECT_EQ(
        p.op.texts(),
        (QStringList{QString::fromUtf8(kListFailure) + u"\n"_s + docs + u"/M03.TXT"_s,
                     QString::fromUtf8(kSixwinFailure) + u"\n"_s + docs + u"/sixtests_win.txt"_s}));
    EXPECT_TRUE(p.op.notices.isEmpty());
}
