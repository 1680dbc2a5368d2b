#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/cp932.h"
#include "core/settings_file.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

SettingsFile parse(const char* text) { return SettingsFile::fromBytes(QByteArray(text)); }

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(SettingsFile, IntegerKey_ReadsLeadingSignedDigits) {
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
    } cases[] = {{"plain", 160},      {"neg", -5},  {"plus", 7},  {"fraction", 200},
                 {"letters", 0},      {"empty", 0}, {"tail", 12}, {"sign", 0},
                 {"spaced", 42},      {"missing", 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(f.readInt(S("MIRROR"), S(c.key), 99), c.want) << c.key;
    }
    EXPECT_GT(f.readInt(S("MIRROR"), S("huge"), 0), std::int64_t(INT32_MAX));
    EXPECT_LT(f.readInt(S("MIRROR"), S("hugeneg"), 0), std::int64_t(INT32_MIN));
    EXPECT_EQ(f.readInt(S("NOSUCH"), S("plain"), -3), -3);
}

TEST(SettingsFile, Names_MatchWithoutRegardToCase_FirstOccurrenceWins) {
    const SettingsFile f = parse(
        "[motor]\r\n"
        "comx=COM3\r\n"
        "COMX=COM4\r\n"
        "[MOTOR]\r\n"
        "STEPX=400\r\n");
    EXPECT_EQ(f.value(S("MOTOR"), S("COMX")), S("COM3"));
    // Only the first section of a name counts.
    EXPECT_EQ(f.value(S("Motor"), S("STEPX")), std::nullopt);
}

TEST(SettingsFile, TextKey_LosesBlanksAroundAndIsCutToItsLength) {
    const SettingsFile f = parse("[A]\r\nk=  COM10   \r\nj=ab\r\n");
    EXPECT_EQ(f.readText(S("A"), S("k"), S("COM1"), 4), S("COM1"));
    EXPECT_EQ(f.readText(S("A"), S("k"), {}, 100), S("COM10"));
    EXPECT_EQ(f.readText(S("A"), S("none"), S("dflt"), 4), S("dflt"));
    EXPECT_EQ(f.readText(S("A"), S("j"), {}, 4), S("ab"));
}

TEST(SettingsFile, JapaneseNames_TrailBytesAreNotTakenForBrackets) {
    // The second byte of "ー" (81 5B) is '['; the section name must stay whole.
    const QByteArray bytes = cp932::encode(S("[データ]\r\nキー=値\r\n[B]\r\nx=1\r\n"));
    const SettingsFile f = SettingsFile::fromBytes(bytes);
    EXPECT_EQ(f.value(S("データ"), S("キー")), S("値"));
    EXPECT_EQ(f.value(S("B"), S("x")), S("1"));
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
    f.writeText(S("MIRROR"), S("MIRROR_X"), S(" 160"));
    f.writeText(S("MIRROR"), S("M_R2"), S(" 200"));
    f.writeText(S("MIRROR"), S("FL"), S(" 1000"));
    f.writeText(S("AUTOG"), S("LV1"), S(" 50"));
    f.writeText(S("AUTOG"), S("LV2"), S(" 10"));
    f.writeText(S("NEW"), S("a"), S("b"));
    EXPECT_EQ(f.toBytes(),
              QByteArray("; written by hand\r\n"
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
    EXPECT_EQ(f.readInt(S("autog"), S("lv2"), 0), 10);
}

TEST(SettingsFile, Writing_LineBreaksInAValueCannotOpenLinesOfTheirOwn) {
    SettingsFile f;
    f.writeText(S("MIRROR"), S("EXCEL SHEET"), S("C:\r\n[EXEC MODE]\ntest_mode=1"));
    const SettingsFile back = SettingsFile::fromBytes(f.toBytes());
    EXPECT_EQ(back.value(S("EXEC MODE"), S("test_mode")), std::nullopt);
    EXPECT_EQ(back.value(S("MIRROR"), S("EXCEL SHEET")), S("C:  [EXEC MODE] test_mode=1"));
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
        for (int i = 0; i < 80; ++i) f.readInt(S("MOTOR"), S("STEPX%1").arg(i), 1);
        EXPECT_LE(f.readText(S("MIRROR"), S("EXCEL SHEET"), {}, 20).size(), 20);
        for (int i = 0; i < 80; ++i) f.writeText(S("AUTOG"), S("K%1").arg(i), S(" 1"));
        const SettingsFile back = SettingsFile::fromBytes(f.toBytes());
        EXPECT_EQ(back.readInt(S("AUTOG"), S("K79"), 0), 1);
    }
}

TEST(SettingsFile, Load_MissingEmptyOrNotAFile_GivesAnEmptyStore) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(S("LYRNEX.ini"));
    EXPECT_EQ(SettingsFile::load(missing).readInt(S("A"), S("b"), 7), 7);
    QFile(missing).open(QIODevice::WriteOnly);
    EXPECT_EQ(SettingsFile::load(missing).readInt(S("A"), S("b"), 7), 7);
    // A folder, or a pipe that would never end, in the file's place.
    const QString folder = dir.filePath(S("sub"));
    QDir().mkpath(folder);
    EXPECT_EQ(SettingsFile::load(folder).readInt(S("A"), S("b"), 7), 7);
    const QString fifo = dir.filePath(S("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(SettingsFile::load(fifo).readInt(S("A"), S("b"), 7), 7);
}

TEST(SettingsFile, Save_WritesWholeFileAndLeavesNoTemporaryBehind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(S("LYRNEX.ini"));
    SettingsFile f;
    f.writeText(S("MIRROR"), S("kiroku_no"), S(" 3"));
    ASSERT_TRUE(f.save(path));
    EXPECT_EQ(readAll(path), QByteArray("[MIRROR]\r\nkiroku_no= 3\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{S("LYRNEX.ini")});
}

TEST(SettingsFile, Save_DiskFullMidWrite_LeavesOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(S("LYRNEX.ini"));
    const QByteArray old = "[MIRROR]\r\nkiroku_no= 3\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    SettingsFile f = SettingsFile::load(path);
    for (int i = 0; i < 200; ++i) f.writeText(S("AUTOG"), S("K%1").arg(i), S(" 12345"));

    // A file-size limit makes the write fail part-way, as a full disk would.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = f.save(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{S("LYRNEX.ini")});
}

TEST(SettingsFile, Save_ReadOnlyFolder_FailsQuietlyAndKeepsOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    QTemporaryDir dir;
    const QString path = dir.filePath(S("LYRNEX.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[A]\r\nb=1\r\n");
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    SettingsFile f = SettingsFile::load(path);
    f.writeText(S("A"), S("b"), S("2"));
    EXPECT_FALSE(f.save(path));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(path), QByteArray("[A]\r\nb=1\r\n"));
}
