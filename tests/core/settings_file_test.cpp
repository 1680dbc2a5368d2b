/*
 * Tests SettingsFile, an INI-style store of sections and keys: parsing from bytes, reading
 * integers and texts with defaults, writing keys back in place, and loading and saving files on
 * disk. Round trips through toBytes and fromBytes check that what is written reads back. The save
 * tests watch the folder to check that a finished or failed save leaves only the target file, with
 * its new or its old content.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>

#include "core/cp932.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

SettingsFile parse(const char* text) { return SettingsFile::fromBytes(QByteArray(text)); }

// Gives a marker instead of empty bytes when the file cannot be opened, so a vanished file fails
// the comparison visibly.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(SettingsFile, IntegerKey_ReadsLeadingSignedDigits) {
    // readInt skips blanks, takes an optional sign and the digits after it, and stops at the first
    // other character: 200.7 gives 200 and 12mm gives 12. A present key without digits gives 0,
    // not the default; only a missing key or section gives the default.
    const SettingsFile f = parse(
        "[MIRROR]\r\n"
        "plain= 160\r\n"
        "neg=-5\r\n"
        "plus=+7\r\n"
        "fraction= 200.7\r\n"
        "letters=abc\r\n"
        "empty=\r\n"
        "tail=12mm\r\n"
        "sign=-\r\n"
        "huge=99999999999999999999999999\r\n"
        "hugeneg=-99999999999999999999999999\r\n"
        "  spaced  =   42   \r\n");
    const struct {
        const char* key;
        std::int64_t want;
    } cases[] = {{"plain", 160}, {"neg", -5},  {"plus", 7}, {"fraction", 200}, {"letters", 0},
                 {"empty", 0},   {"tail", 12}, {"sign", 0}, {"spaced", 42},    {"missing", 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(f.readInt(u"MIRROR"_s, QString::fromUtf8(c.key), 99), c.want) << c.key;
    }
    // Values past 32 bits are neither wrapped nor clamped to the int range; the result only has to
    // lie beyond it.
    EXPECT_GT(f.readInt(u"MIRROR"_s, u"huge"_s, 0), std::int64_t(INT32_MAX));
    EXPECT_LT(f.readInt(u"MIRROR"_s, u"hugeneg"_s, 0), std::int64_t(INT32_MIN));
    EXPECT_EQ(f.readInt(u"NOSUCH"_s, u"plain"_s, -3), -3);
}

TEST(SettingsFile, Names_MatchWithoutRegardToCase_FirstOccurrenceWins) {
    const SettingsFile f = parse(
        "[motor]\r\n"
        "comx=COM3\r\n"
        "COMX=COM4\r\n"
        "[MOTOR]\r\n"
        "STEPX=400\r\n");
    // Keys and sections match regardless of case, and the first comx wins; the later MOTOR section
    // is never searched, so its STEPX is not found.
    EXPECT_EQ(f.value(u"MOTOR"_s, u"COMX"_s), u"COM3"_s);
    // Only the first section of a name counts.
    EXPECT_EQ(f.value(u"Motor"_s, u"STEPX"_s), std::nullopt);
}

TEST(SettingsFile, TextKey_LosesBlanksAroundAndIsCutToItsLength) {
    const SettingsFile f = parse("[A]\r\nk=  COM10   \r\nj=ab\r\n");
    // A limit of 4 yields COM1, which equals both the first four characters of COM10 and the
    // default; the limit of 100 is what shows the blanks are trimmed. A short value like ab is
    // returned whole.
    EXPECT_EQ(f.readText(u"A"_s, u"k"_s, u"COM1"_s, 4), u"COM1"_s);
    EXPECT_EQ(f.readText(u"A"_s, u"k"_s, {}, 100), u"COM10"_s);
    EXPECT_EQ(f.readText(u"A"_s, u"none"_s, u"dflt"_s, 4), u"dflt"_s);
    EXPECT_EQ(f.readText(u"A"_s, u"j"_s, {}, 4), u"ab"_s);
}

TEST(SettingsFile, JapaneseNames_TrailBytesAreNotTakenForBrackets) {
    // The second byte of "ー" (81 5B) is '['; the section name must stay whole.
    const QByteArray bytes = cp932::encode(u"[データ]\r\nキー=値\r\n[B]\r\nx=1\r\n"_s);
    // The section B that follows shows that parsing got back in step after the multibyte name.
    const SettingsFile f = SettingsFile::fromBytes(bytes);
    EXPECT_EQ(f.value(u"データ"_s, u"キー"_s), u"値"_s);
    EXPECT_EQ(f.value(u"B"_s, u"x"_s), u"1"_s);
}

TEST(SettingsFile, Writing_KeepsUnknownLinesAndAppendsInOrderOfWriting) {
    SettingsFile f = parse(
        "; written by hand\n"
        "[MIRROR]\n"
        "Mirror_X = 100 \n"
        "mine=keep me\n"
        "\n"
        "[OTHER]\n"
        "x=1\n"
        "garbage line without equals\n");
    // MIRROR_X matches Mirror_X despite case, so the line is rewritten in place, keeping the
    // file's spelling of the key and losing the spaces around the equals sign; values are written
    // as given, leading space included.
    f.writeText(u"MIRROR"_s, u"MIRROR_X"_s, u" 160"_s);
    f.writeText(u"MIRROR"_s, u"M_R2"_s, u" 200"_s);
    f.writeText(u"MIRROR"_s, u"FL"_s, u" 1000"_s);
    f.writeText(u"AUTOG"_s, u"LV1"_s, u" 50"_s);
    f.writeText(u"AUTOG"_s, u"LV2"_s, u" 10"_s);
    f.writeText(u"NEW"_s, u"a"_s, u"b"_s);
    // New keys go after the section's last key line and before its blank line, and new sections go
    // at the end in the order they were first written. Comments, blank lines and lines without an
    // equals sign survive, and every line end becomes CRLF.
    EXPECT_EQ(f.toBytes(), QByteArray("; written by hand\r\n"
                                      "[MIRROR]\r\n"
                                      "Mirror_X= 160\r\n"
                                      "mine=keep me\r\n"
                                      "M_R2= 200\r\n"
                                      "FL= 1000\r\n"
                                      "\r\n"
                                      "[OTHER]\r\n"
                                      "x=1\r\n"
                                      "garbage line without equals\r\n"
                                      "[AUTOG]\r\n"
                                      "LV1= 50\r\n"
                                      "LV2= 10\r\n"
                                      "[NEW]\r\n"
                                      "a=b\r\n"));
    // What was written reads back, also from sections made just now.
    EXPECT_EQ(f.readInt(u"autog"_s, u"lv2"_s, 0), 10);
}

TEST(SettingsFile, Writing_LineBreaksInAValueCannotOpenLinesOfTheirOwn) {
    SettingsFile f;
    f.writeText(u"MIRROR"_s, u"EXCEL SHEET"_s, u"C:\r\n[EXEC MODE]\ntest_mode=1"_s);
    const SettingsFile back = SettingsFile::fromBytes(f.toBytes());
    EXPECT_EQ(back.value(u"EXEC MODE"_s, u"test_mode"_s), std::nullopt);
    // Each CR and each LF in the value becomes one space, so the CR LF pair turns into two spaces
    // and the text after it stays inside the value.
    EXPECT_EQ(back.value(u"MIRROR"_s, u"EXCEL SHEET"_s), u"C:  [EXEC MODE] test_mode=1"_s);
}

TEST(SettingsFile, BadFiles_ReadWithoutCrashOrHang) {
    // Random bytes, a file of nothing but line ends, one enormous line.
    QByteArray noise(4 << 20, '\0');
    QRandomGenerator rng(42);
    for (auto& c : noise) c = static_cast<char>(rng.bounded(256));
    QByteArray blankLines(2 << 20, '\n');
    QByteArray longLine = "[MIRROR]\r\nEXCEL SHEET=" + QByteArray(8 << 20, 'x') + "\r\n";

    for (const QByteArray& bytes : {noise, blankLines, longLine}) {
        SettingsFile f = SettingsFile::fromBytes(bytes);
        for (int i = 0; i < 80; ++i) f.readInt(u"MOTOR"_s, u"STEPX%1"_s.arg(i), 1);
        EXPECT_LE(f.readText(u"MIRROR"_s, u"EXCEL SHEET"_s, {}, 20).size(), 20);
        for (int i = 0; i < 80; ++i) f.writeText(u"AUTOG"_s, u"K%1"_s.arg(i), u" 1"_s);
        const SettingsFile back = SettingsFile::fromBytes(f.toBytes());
        EXPECT_EQ(back.readInt(u"AUTOG"_s, u"K79"_s, 0), 1);
    }
}

TEST(SettingsFile, Load_MissingEmptyOrNotAFile_GivesAnEmptyStore) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"LYRNEX.ini"_s);
    EXPECT_EQ(SettingsFile::load(missing).readInt(u"A"_s, u"b"_s, 7), 7);
    // An empty file made here must load the same as no file.
    QFile(missing).open(QIODevice::WriteOnly);
    EXPECT_EQ(SettingsFile::load(missing).readInt(u"A"_s, u"b"_s, 7), 7);
    // A folder, or a pipe that would never end, in the file's place.
    const QString folder = dir.filePath(u"sub"_s);
    QDir().mkpath(folder);
    EXPECT_EQ(SettingsFile::load(folder).readInt(u"A"_s, u"b"_s, 7), 7);
    const QString fifo = dir.filePath(u"fifo"_s);
    // A fifo with no writer would block a plain read forever, so load must return without waiting
    // on it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(SettingsFile::load(fifo).readInt(u"A"_s, u"b"_s, 7), 7);
}

TEST(SettingsFile, Save_WritesWholeFileAndLeavesNoTemporaryBehind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"LYRNEX.ini"_s);
    SettingsFile f;
    f.writeText(u"MIRROR"_s, u"kiroku_no"_s, u" 3"_s);
    ASSERT_TRUE(f.save(path));
    EXPECT_EQ(readAll(path), QByteArray("[MIRROR]\r\nkiroku_no= 3\r\n"));
    // Listing hidden files too catches a leftover temporary even if its name starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"LYRNEX.ini"_s});
}

TEST(SettingsFile, Save_DiskFullMidWrite_LeavesOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"LYRNEX.ini"_s);
    const QByteArray old = "[MIRROR]\r\nkiroku_no= 3\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    SettingsFile f = SettingsFile::load(path);
    // 200 keys of about a dozen bytes each push the new file well past the 512-byte limit set
    // below, while the old 24-byte file sits under it.
    for (int i = 0; i < 200; ++i) f.writeText(u"AUTOG"_s, u"K%1"_s.arg(i), u" 12345"_s);

    // A file-size limit makes the write fail part-way, as a full disk would.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // SIGXFSZ would otherwise end the process when the limit is hit; ignoring it makes the write
    // fail with an error instead. Both the limit and the handler are restored right after save,
    // before the checks.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = f.save(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(readAll(path), old);
    // The unchanged old content and a folder holding only the target show that the failed save
    // neither touched the file nor left its temporary.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"LYRNEX.ini"_s});
}

TEST(SettingsFile, Save_ReadOnlyFolder_FailsQuietlyAndKeepsOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"LYRNEX.ini"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\r\nb=1\r\n");
    }
    // Only the folder loses write permission while the file itself stays writable, so the failing
    // save shows that saving must create an entry in the folder rather than only rewrite the file
    // in place.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    SettingsFile f = SettingsFile::load(path);
    f.writeText(u"A"_s, u"b"_s, u"2"_s);
    EXPECT_FALSE(f.save(path));
    // Write permission is given back so the temporary folder can be removed afterwards.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(path), QByteArray("[A]\r\nb=1\r\n"));
}
