#include "export/text_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/file_size_limit.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// A LIST file cut short by a full disk must not take the place of the last
// good one, nor leave a piece of itself beside it.
TEST(TextFileTest, DiskFullWhileWriting_OldFileStaysAndNothingIsLeftBehind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"M03.TXT"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the last good list\r\n");
    }
    const QStringList lines(80, u"1, 1, 72.00, 144, 096.00, 0.5000, 0.0000"_s);
    {
        FileSizeLimit full(2000);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(writeTextFile(path, lines));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the last good list\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{u"M03.TXT"_s});

    EXPECT_TRUE(writeTextFile(path, lines));
    EXPECT_EQ(QFileInfo(path).size(), 80 * (40 + 2));
}

}  // namespace
