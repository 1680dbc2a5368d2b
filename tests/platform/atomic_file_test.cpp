/*
 * Checks writeFileAtomically. Replacing a file keeps its mode. Writing through a symbolic link
 * updates the link's target and leaves the link a link. A write that fails leaves the folder as it
 * was. The fixture's entries() lists what the folder holds, so each test can show that no extra
 * files are left behind.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct AtomicFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString at(const char* name) { return dir.filePath(QString::fromUtf8(name)); }
    QStringList entries() {
        // QDir::System also lists special files such as FIFOs and sockets, so a leftover of any
        // kind would show in the comparison.
        return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    }
};

TEST_F(AtomicFileTest, ReplacesKeepingPermissionsAndLinks) {
    ASSERT_TRUE(writeFileAtomically(at("a.xls"), "first"));
    // Mode 0640 is owner read and write plus group read. Qt also reports ReadUser and WriteUser,
    // because the test's user owns the file.
    ASSERT_EQ(::chmod(QFile::encodeName(at("a.xls")).constData(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(at("a.xls"), "second"));
    EXPECT_EQ(readAll(at("a.xls")), QByteArray("second"));
    EXPECT_EQ(QFile::permissions(at("a.xls")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                   QFileDevice::ReadGroup);

    ASSERT_TRUE(QFile::link(at("a.xls"), at("link.xls")));
    // The write goes through the link: the link stays a symlink, a.xls gets the new bytes, and the
    // folder ends with only the two names.
    ASSERT_TRUE(writeFileAtomically(at("link.xls"), "through the link"));
    EXPECT_TRUE(QFileInfo(at("link.xls")).isSymLink());
    EXPECT_EQ(readAll(at("a.xls")), QByteArray("through the link"));
    EXPECT_EQ(entries(), (QStringList{u"a.xls"_s, u"link.xls"_s}));
}

TEST_F(AtomicFileTest, Failures_LeaveNothingBehind) {
    // A write fails when a folder already has the target's name, and also when the parent folder
    // does not exist.
    QDir().mkpath(at("taken"));  // a folder holds the name
    EXPECT_FALSE(writeFileAtomically(at("taken"), "x"));
    EXPECT_FALSE(writeFileAtomically(at("missing/a.xls"), "x"));
    EXPECT_EQ(entries(), QStringList{u"taken"_s});
}

}  // namespace
