#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

LYRNEX_TEST_KIND(optional);

using namespace Qt::StringLiterals;

// The Debian package that scripts/package.sh built (build-deb/ of the source
// tree), as the user gets it: lintian finds no error and no warning, and the
// unpacked program runs. Skipped without the package or without lintian.
TEST(DebianPackage, LintianCleanAndTheUnpackedProgramRuns) {
    const QDir build(QStringLiteral(LYRNEX_TEST_DATA "/../../build-deb"));
    const QStringList debs = build.entryList({u"lyrnex_*.deb"_s}, QDir::Files);
    if (debs.isEmpty()) GTEST_SKIP() << "no package: run scripts/package.sh";
    const QString lintian = QStandardPaths::findExecutable(u"lintian"_s);
    if (lintian.isEmpty()) GTEST_SKIP() << "lintian is not installed";
    const QString deb = build.filePath(debs.first());

    QProcess lint;
    lint.start(lintian, {u"--fail-on"_s, u"error,warning"_s, deb});
    ASSERT_TRUE(lint.waitForFinished(300000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardOutput().toStdString();

    QTemporaryDir root;
    QProcess x;
    x.start(u"dpkg-deb"_s, {u"-x"_s, deb, root.path()});
    ASSERT_TRUE(x.waitForFinished(60000));
    ASSERT_EQ(x.exitCode(), 0);
    for (const char* file :
         {"usr/bin/lyrnex", "usr/lib/lyrnex/stage_emulator", "usr/share/man/man1/lyrnex.1.gz",
          "usr/share/doc/lyrnex/copyright", "usr/share/doc/lyrnex/changelog.Debian.gz",
          "usr/share/applications/lyrnex.desktop", "usr/share/applications/lyrnex-demo.desktop"})
        EXPECT_TRUE(QFileInfo(root.filePath(QString::fromUtf8(file))).isFile()) << file;
    // The layers' link checks are no part of it.
    QProcess find;
    find.start(u"find"_s, {root.path(), u"-name"_s, u"*.so*"_s});
    ASSERT_TRUE(find.waitForFinished(10000));
    EXPECT_TRUE(find.readAllStandardOutput().isEmpty());

    QProcess help;
    help.start(root.filePath(u"usr/bin/lyrnex"_s), {u"--help"_s});
    ASSERT_TRUE(help.waitForFinished(20000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(help.readAllStandardOutput().contains("--demo"));
}
