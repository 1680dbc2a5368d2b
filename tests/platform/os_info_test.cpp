/*
 * Covers two steps of naming the operating system. prettyNameOf takes the PRETTY_NAME value out of
 * os-release text. UnameOsQuery tries a list of candidate files in order and uses the first one
 * that gives a name; otherwise it falls back to "Linux" plus the kernel release. Platform and
 * build come from uname in every case.
 */
#include "platform/os_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <QFile>
#include <QTemporaryDir>

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

// Each case checks the parsing rules. Values may be double-quoted, single-quoted or bare.
// Backslash escapes inside double quotes are undone, and whitespace and a trailing carriage return
// around the line are dropped. Any text that is not usable gives an empty string.
TEST(OsName, PrettyNameOfAnOsReleaseText) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=Fedora\nPRETTY_NAME='Fedora Linux 39'\n", "Fedora Linux 39"},
        {"PRETTY_NAME=Alpine\n", "Alpine"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$HOME\"\n", "Say \"hi\" \\ $HOME"},
        {"  PRETTY_NAME=\"Ubuntu 22.04.3 LTS\"  \r\n", "Ubuntu 22.04.3 LTS"},
        {"PRETTY_NAME=\"日本語 Linux\"\n", "日本語 Linux"},
        // Nothing usable: no key, an empty value, an unclosed quote, a control
        // character that would break the settings file's line.
        {"NAME=Debian\n", ""},
        {"PRETTY_NAME=\"\"\n", ""},
        {"PRETTY_NAME=\"Debian\n", ""},
        {"PRETTY_NAME=\"a\tb\"\n", ""},
        {"PRETTY_NAME=\"a\rb\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prettyNameOf(QByteArray(c.text)), QString::fromUtf8(c.name)) << c.text;
    // A name longer than a caption holds is cut.
    EXPECT_EQ(prettyNameOf("PRETTY_NAME=" + QByteArray(500, 'x')).size(), 80);
}

TEST(OsName, QueryTakesTheFirstFileWithANameElseLinuxAndTheRelease) {
    QTemporaryDir dir;
    auto file = [&](const char* name, const QByteArray& text) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    };
    const QString none = dir.filePath(u"missing"_s);
    const QString empty = file("empty", "NAME=x\n");
    const QString debian = file("debian", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    // The first line carries a name, but this file is about a megabyte long; the table below
    // expects the fallback for it.
    const QString huge = file("huge", "PRETTY_NAME=Huge\n" + QByteArray(1 << 20, '#'));
    // A FIFO would block the start for ever: it is not read.
    const QString fifo = dir.filePath(u"fifo"_s);
    // The FIFO has no writer, so opening it for reading would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct utsname u {};
    ASSERT_EQ(uname(&u), 0);
    // Expected whenever no listed file gives a name, for example "Linux " followed by the running
    // kernel's release string.
    const QString fallback = u"Linux "_s + QString::fromLocal8Bit(u.release);
    const struct {
        QStringList files;
        QString name;
    } cases[] = {
        {{debian}, u"Debian GNU/Linux 12 (bookworm)"_s},
        {{none, empty, debian}, u"Debian GNU/Linux 12 (bookworm)"_s},
        {{none}, fallback},
        {{empty}, fallback},
        {{fifo}, fallback},
        {{huge}, fallback},
        {{dir.path()}, fallback},
    };
    for (const auto& c : cases) {
        // A folder's path is also a case that falls back to the default.
        const auto info = UnameOsQuery(c.files).query();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->name, c.name) << c.files.join(u' ').toStdString();
        EXPECT_EQ(info->platform, QString::fromLocal8Bit(u.sysname));
        EXPECT_EQ(info->build, QString::fromLocal8Bit(u.release));
    }
}
