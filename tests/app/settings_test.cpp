#include "app/settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <climits>

#include "app/registry.h"
#include "core/cp932.h"
#include "core/settings_file.h"
#include "core/windows/main_window.h"
#include "support/startup_fakes.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// The values of one key, line by line, as they stand in the file's bytes.
QList<QByteArray> linesOf(const QByteArray& file, const QByteArray& key) {
    QList<QByteArray> found;
    for (const QByteArray& l : file.split('\n')) {
        if (l.startsWith(key + '=')) found << l;
    }
    return found;
}

// A run from start-up to shutdown with nothing changed in between.
QByteArray runOnce(StartupRig& rig) {
    EXPECT_TRUE(rig.start());
    ShutDown(rig.t);
    return rig.readIni();
}

}  // namespace

TEST(Settings, MissingFile_ShutdownWritesEveryKeyInOrder) {
    StartupRig rig;
    const QByteArray file = runOnce(rig);

    const QString golden = QStringLiteral(LYRNEX_TEST_DATA "/settings/new_file.ini");
    if (qEnvironmentVariableIsSet("LYRNEX_UPDATE_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(file);
    }
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(file, g.readAll());
    for (const char* never : {"test_mode", "OBX", "OBY", "EXEC MODE", "PORTS"}) {
        EXPECT_FALSE(file.contains(never)) << never;
    }
}

// The precision null is on in a new program folder (the golden file above
// holds PNULL= 1); a file of an older folder without the key keeps it off and
// its layout.
TEST(Settings, PreciseNullOnlyOnInANewFolder) {
    StartupRig rig;
    rig.writeIni("[AUTOG]\r\nLV1= 50\r\n");
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.t.st.PNULL, 0);
    ShutDown(rig.t);
    EXPECT_FALSE(rig.readIni().contains("PNULL"));
}

TEST(Settings, EdgeValues_ReadAsTheirMembersAllow) {
    StartupRig rig;
    rig.writeIni(
        "[AUTOG]\r\nLV1=70000\r\nLV2=-70000\r\n[MOTOR]\r\nCOMX=COM10\r\nBRATE=115200\r\nSTCMD1=" +
        QByteArray(40, 'S') +
        "\r\n[MIRROR]\r\nM_R2=200.7\r\nFL=1234.9\r\nMIRROR_X=999\r\nMIRROR_Y=-4\r\n"
        "MIRROR_R=161\r\nPARAB=-12345678\r\n[CCD]\r\nRMEM=99999999999\r\n"
        "[FILTER]\r\nDFW=30000000\r\n");
    ASSERT_TRUE(rig.start());
    const TesterState& s = rig.t.st;
    EXPECT_EQ(s.COMX, u"COM1"_s);
    EXPECT_EQ(s.LV1, 32767);
    EXPECT_EQ(s.LV2, -32768);
    EXPECT_EQ(s.BRATE, 115200);
    EXPECT_EQ(s.STCMD1, QString(20, QLatin1Char('S')));
    EXPECT_EQ(s.M_R2, 200.0);
    EXPECT_EQ(mirrorRadiusMm(s), 100.0);
    EXPECT_EQ(s.FL, 1234.0);
    EXPECT_EQ(s.PARAB, -12345678);
    EXPECT_EQ(s.RMEM, INT32_MAX);
    // A filter coefficient above 2 would make the filter diverge: the default.
    EXPECT_EQ(s.DFW, 200000);
    EXPECT_EQ(rig.t.ui[MainWindow::Text9].text, u"0.02"_s);
    // Mirror place and size outside their scroll bars: the nearest end.
    EXPECT_EQ(rig.t.ui[MainWindow::Xmirr].value, 320);
    EXPECT_EQ(rig.t.ui[MainWindow::Ymirr].value, 0);
    EXPECT_EQ(rig.t.ui[MainWindow::Rad].value, 160);
    EXPECT_EQ(s.M_R_P, 160.0);

    ShutDown(rig.t);
    const QByteArray file = rig.readIni();
    EXPECT_EQ(linesOf(file, "M_R2"), QList<QByteArray>{"M_R2= 200\r"});
    EXPECT_EQ(linesOf(file, "COMX"), QList<QByteArray>{"COMX=COM1\r"});
    EXPECT_EQ(linesOf(file, "MIRROR_X"), QList<QByteArray>{"MIRROR_X= 320\r"});
    EXPECT_EQ(linesOf(file, "PARAB"), QList<QByteArray>{"PARAB=-12345678\r"});
}

// The motor speeds the controller does not take come back as the default,
// so that the opening sequence never sends them; 0 (not sent) and 255 stay.
TEST(Settings, MotorSpeedsOutside0To255_TakeTheDefault) {
    StartupRig rig;
    rig.writeIni("[MOTOR]\r\nMSPEED_X=300\r\nLSPEED_X=-4\r\nMSPEED_Y=255\r\nLSPEED_Y=0\r\n");
    ASSERT_TRUE(rig.start());
    const TesterState& s = rig.t.st;
    EXPECT_EQ(s.MSPEED_X, 50);
    EXPECT_EQ(s.LSPEED_X, 50);
    EXPECT_EQ(s.MSPEED_Y, 255);
    EXPECT_EQ(s.LSPEED_Y, 0);
}

// An interval below 1 ms (or no number) in the file would stop the frame
// loop: the default, and the frame timer runs at it.
TEST(Settings, RefreshIntervalBelowOne_TakesTheDefault) {
    for (const char* value : {"-5", "0", "abc"}) {
        StartupRig rig;
        rig.writeIni(QByteArray("[DISP]\r\nrf_rate=") + value + "\r\n");
        ASSERT_TRUE(rig.start()) << value;
        EXPECT_EQ(rig.t.st.rf_rate, 50) << value;
        EXPECT_EQ(rig.t.ui[MainWindow::Timer1].value, 50) << value;
        EXPECT_TRUE(rig.t.ui[MainWindow::Timer1].enabled) << value;
    }
}

TEST(Settings, EmptyComx_OpensCom1) {
    StartupRig rig;
    rig.writeIni("[MOTOR]\r\nCOMX=   \r\n");
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.t.st.COMX, u"COM1"_s);
    EXPECT_EQ(rig.t.ui[MainWindow::Label27].text, u"COM1ｵｰﾌﾟﾝ:未"_s);
}

TEST(Settings, Doubles_WrittenInShortestFormWithTheirFraction) {
    EXPECT_EQ(iniDouble(200.5), u" 200.5"_s);
    EXPECT_EQ(iniDouble(200), u" 200"_s);
    EXPECT_EQ(iniDouble(-0.25), u"-0.25"_s);
    EXPECT_EQ(iniDouble(0.1 + 0.2), u" 0.30000000000000004"_s);
    EXPECT_EQ(iniInt(0), u" 0"_s);
    EXPECT_EQ(iniInt(-5), u"-5"_s);
    EXPECT_EQ(decimalText(200000 / 10000000.0), u"0.02"_s);
}

TEST(Settings, PathKeysLongerThanTheProgramFolder_ComeBackWholeAndAreWrittenWhole) {
    StartupRig rig;
    const QString folder = rig.folder();
    const QString longSheet = folder + u"/data/measurements/M"_s;
    const QString longSound = folder + u"/sounds/of/a/long/folder/name/for/the/beeps/and/more/"_s;
    rig.writeIni(cp932::encode(u"[MIRROR]\r\nEXCEL SHEET="_s + longSheet +
                               u"  \r\n[AUTOG]\r\nSOUND="_s + longSound + u"\r\n"_s));
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.t.ui[MainWindow::Text1].text, longSheet);
    EXPECT_EQ(rig.t.st.NM_SOUND, longSound);

    // The operator types a long prefix: it is written whole.
    rig.t.ui[MainWindow::Text1].text = longSheet + u"X"_s;
    ShutDown(rig.t);
    EXPECT_EQ(linesOf(rig.readIni(), "EXCEL SHEET"),
              QList<QByteArray>{"EXCEL SHEET=" + cp932::encode(longSheet + u"X"_s) + '\r'});
}

TEST(Settings, PathKeysLongerThanAnyPath_CutToThePathLimit) {
    StartupRig rig;
    const QString huge(10000, QLatin1Char('d'));
    rig.writeIni("[MIRROR]\r\nEXCEL SHEET=" + huge.toLatin1() +
                 "\r\n[AUTOG]\r\nSOUND=" + huge.toLatin1() + "\r\n");
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.t.ui[MainWindow::Text1].text.size(), PATH_MAX);
    EXPECT_EQ(rig.t.st.NM_SOUND.size(), PATH_MAX);
}

TEST(Settings, JapaneseFolders_SurviveARunByteForByte) {
    StartupRig rig(u"鏡テスト"_s);
    const QString folder = rig.folder();
    // Exactly as long as the program folder's path allows.
    const QByteArray sheet = cp932::encode(folder + u"/"_s);
    const QByteArray sound = cp932::encode(folder + u"/音声データ/"_s);
    ASSERT_TRUE(sheet.contains("\x8b\xbe"));  // 鏡 in code page 932
    const QByteArray before = "[MIRROR]\r\nEXCEL SHEET=" + sheet + "\r\n[AUTOG]\r\nSOUND=" + sound +
                              "\r\nSTSOUND=\x8a\x4a\x8e\x6e.wav\r\n";
    rig.writeIni(before);
    const QByteArray after = runOnce(rig);
    EXPECT_EQ(rig.t.ui[MainWindow::Text1].text, folder + u"/"_s);
    EXPECT_EQ(rig.t.st.ST_SOUND, u"開始.wav"_s);
    EXPECT_EQ(linesOf(after, "EXCEL SHEET"), QList<QByteArray>{"EXCEL SHEET=" + sheet + '\r'});
    EXPECT_EQ(linesOf(after, "SOUND"), QList<QByteArray>{"SOUND=" + sound + '\r'});
    EXPECT_EQ(linesOf(after, "STSOUND"), QList<QByteArray>{"STSOUND=\x8a\x4a\x8e\x6e.wav\r"});
}

TEST(Settings, UnknownAndReadOnlyKeys_SurviveShutdown) {
    StartupRig rig;
    rig.writeIni(
        "; tester in the shed\r\n"
        "[EXEC MODE]\r\ntest_mode=2\r\n"
        "[PORTS]\r\nCOM1=/dev/ttyUSB0\r\ncom3 = /dev/ttyACM0 \r\n"
        "[AUTOG]\r\nOBX=7\r\nOBY=-3\r\nmy_note=keep\r\n"
        "[MINE]\r\nx=1\r\n");
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.t.st.OBX, 7);
    EXPECT_EQ(rig.t.st.OBY, -3);
    EXPECT_EQ(rig.t.st.ports_map.value(u"COM1"_s), u"/dev/ttyUSB0"_s);
    EXPECT_EQ(rig.t.st.ports_map.value(u"COM3"_s), u"/dev/ttyACM0"_s);
    EXPECT_EQ(rig.t.st.ports_map.size(), 2);
    // The program changes its own view of them; the file keeps what was put in by hand.
    rig.t.st.OBX = 1;
    rig.t.st.test_mode = 0;
    rig.t.st.ports_map.clear();

    ShutDown(rig.t);
    const QByteArray file = rig.readIni();
    for (const char* kept : {"; tester in the shed\r\n", "[EXEC MODE]\r\ntest_mode=2\r\n",
                             "[PORTS]\r\nCOM1=/dev/ttyUSB0\r\ncom3 = /dev/ttyACM0 \r\n",
                             "OBX=7\r\nOBY=-3\r\nmy_note=keep\r\n", "[MINE]\r\nx=1\r\n"}) {
        EXPECT_TRUE(file.contains(kept)) << kept;
    }
}

TEST(Settings, KeysAddedByHandDuringTheRun_SurviveShutdown) {
    StartupRig rig;
    ASSERT_TRUE(rig.start());
    QByteArray edited = rig.readIni();
    edited += "[EXEC MODE]\r\ntest_mode=1\r\n";
    rig.writeIni(edited);
    ShutDown(rig.t);
    EXPECT_TRUE(rig.readIni().contains("[EXEC MODE]\r\ntest_mode=1\r\n"));
}

TEST(Settings, RecordNumber_WrittenFromText3OrLastNumberItHeld) {
    const struct {
        const char* text3;
        const char* line;
    } cases[] = {{"12", "kiroku_no= 12\r"},       {"", "kiroku_no= 5\r"},
                 {"abc", "kiroku_no= 5\r"},       {" -3 ", "kiroku_no=-3\r"},
                 {"999999", "kiroku_no= 5\r"},  // beyond 16 bits: the last number stands
                 {"-32768", "kiroku_no=-32768\r"}};
    for (const auto& c : cases) {
        StartupRig rig;
        rig.writeIni("[MIRROR]\r\nkiroku_no=5\r\n");
        ASSERT_TRUE(rig.start());
        EXPECT_EQ(rig.t.ui[MainWindow::Text3].text, u"5"_s);
        rig.t.ui[MainWindow::Text3].text = QString::fromUtf8(c.text3);
        ShutDown(rig.t);
        EXPECT_EQ(linesOf(rig.readIni(), "kiroku_no"), QList<QByteArray>{c.line}) << c.text3;
    }
}

TEST(Settings, NumberBoxes_MembersFollowWholeNumbersOnly) {
    StartupRig rig;
    registerAllEvents(rig.t);
    ASSERT_TRUE(rig.start());
    auto type = [&](ControlId box, const char* text) {
        rig.t.ui[box].text = QString::fromUtf8(text);
        rig.t.events.fire(box, Event::Change);
    };
    type(MainWindow::Text3, "");
    EXPECT_EQ(rig.t.st.kiroku_no, 1);
    type(MainWindow::Text3, "7");
    EXPECT_EQ(rig.t.st.kiroku_no, 7);
    type(MainWindow::Text3, "7x");
    EXPECT_EQ(rig.t.st.kiroku_no, 7);
    type(MainWindow::Text10, "45");
    EXPECT_EQ(rig.t.st.GOVAL, 45);
    type(MainWindow::Text10, "");
    EXPECT_EQ(rig.t.st.GOVAL, 45);
    type(MainWindow::Text10, "-70000");
    EXPECT_EQ(rig.t.st.GOVAL, 45);
}

// Text that does not stand is marked in its box, with the number that does.
TEST(Settings, NumberBoxes_TextNotInForceIsMarked) {
    StartupRig rig;
    registerAllEvents(rig.t);
    ASSERT_TRUE(rig.start());
    Control& box = rig.t.ui[MainWindow::Text3];
    auto type = [&](const char* text) {
        box.text = QString::fromUtf8(text);
        rig.t.events.fire(MainWindow::Text3, Event::Change);
    };
    EXPECT_TRUE(box.inForce);
    for (const char* bad : {"abc", "99999", "", "7.5"}) {
        type("4");
        type(bad);
        EXPECT_EQ(rig.t.st.kiroku_no, 4) << bad;
        EXPECT_FALSE(box.inForce) << bad;
        EXPECT_TRUE(box.toolTip.contains(u"記録No.は 4 のまま"_s)) << bad;
    }
    type("32767");
    EXPECT_EQ(rig.t.st.kiroku_no, 32767);
    EXPECT_TRUE(box.inForce);
    EXPECT_TRUE(box.toolTip.isEmpty());
}

// A prefix that code page 932 cannot hold is used as typed for this run; the
// operator is told once when it is taken, and the settings file keeps the last
// prefix it could hold instead of a changed one.
TEST(Settings, PrefixCodePageCannotHold_ToldOnceUsedThisRunOldOneKept) {
    const struct {
        const char* typed;
        const char* told;  // the text quoted as it stood when the box was told
        const char* line;
    } cases[] = {{"/home/me/café/M", "/home/me/café", "EXCEL SHEET=/data/鏡/M\r"},
                 {"/home/me/😀/M", "/home/me/", "EXCEL SHEET=/data/鏡/M\r"},
                 {"/home/me/データ/M", nullptr, "EXCEL SHEET=/home/me/データ/M\r"}};
    for (const auto& c : cases) {
        StartupRig rig;
        registerAllEvents(rig.t);
        rig.writeIni(cp932::encode(u"[MIRROR]\r\nEXCEL SHEET=/data/鏡/M\r\n"_s));
        ASSERT_TRUE(rig.start());
        rig.p.op.clear();
        // Typed one character after another: one message at most.
        const QString typed = QString::fromUtf8(c.typed);
        for (int n = 1; n <= typed.size(); ++n) {
            rig.t.ui[MainWindow::Text1].text = typed.left(n);
            rig.t.events.fire(MainWindow::Text1, Event::Change);
        }
        EXPECT_EQ(rig.p.op.shown.size(), c.told ? 1u : 0u) << c.typed;
        if (c.told) {
            EXPECT_TRUE(rig.p.op.texts().value(0).contains(QString::fromUtf8(c.told))) << c.typed;
        }
        EXPECT_EQ(rig.t.ui[MainWindow::Text1].text, typed);
        ShutDown(rig.t);
        EXPECT_EQ(linesOf(rig.readIni(), "EXCEL SHEET"),
                  QList<QByteArray>{cp932::encode(QString::fromUtf8(c.line))})
            << c.typed;
    }
}

// A control character in the data files' prefix would end up in the files'
// names: typed, it is refused with a message and the box goes back to the
// prefix before it; read from the file, the key takes its default (as do the
// other text keys: an escape in an opening command would reach the wire).
TEST(Settings, ControlCharactersInPrefix_RefusedTypedAndRead) {
    StartupRig rig;
    registerAllEvents(rig.t);
    rig.writeIni(cp932::encode(u"[MIRROR]\r\nEXCEL SHEET=/data/鏡/M\r\n"_s));
    ASSERT_TRUE(rig.start());
    rig.p.op.clear();
    for (const QString& typed : {u"/data/a\nb"_s, u"/data/\tM"_s, u"\x1b"_s}) {
        rig.p.op.clear();
        rig.t.ui[MainWindow::Text1].text = typed;
        rig.t.events.fire(MainWindow::Text1, Event::Change);
        EXPECT_EQ(rig.p.op.texts(),
                  QStringList{u"データファイルの名前に制御文字（改行、タブなど）は使えません。"
                              "「/data/鏡/M」のままです。"_s});
        EXPECT_EQ(rig.t.ui[MainWindow::Text1].text, u"/data/鏡/M"_s);
    }
    // A good prefix typed after is the one kept from then on.
    rig.t.ui[MainWindow::Text1].text = u"/data/N"_s;
    rig.t.events.fire(MainWindow::Text1, Event::Change);
    rig.t.ui[MainWindow::Text1].text = u"/data/N\r"_s;
    rig.t.events.fire(MainWindow::Text1, Event::Change);
    EXPECT_EQ(rig.t.ui[MainWindow::Text1].text, u"/data/N"_s);
    ShutDown(rig.t);
    EXPECT_EQ(linesOf(rig.readIni(), "EXCEL SHEET"), QList<QByteArray>{"EXCEL SHEET=/data/N\r"});

    StartupRig again;
    again.writeIni("[MIRROR]\r\nEXCEL SHEET=/data/\tM\r\n[MOTOR]\r\nSTCMD1=C1\x1b\r\n");
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(again.t.ui[MainWindow::Text1].text.isEmpty());
    EXPECT_TRUE(again.t.st.STCMD1.isEmpty());
}

// As Linux editors write it: a UTF-8 byte-order mark before the first section,
// characters that code page 932 has under two codes, bytes it has no character
// for. Keys the program did not change keep their bytes; the mark is passed by.
TEST(Settings, FileFromLinuxEditor_MarkSkippedUnchangedTextKeysKeepTheirBytes) {
    StartupRig rig;
    // ∵ under its second code (0x879A), then a byte that is no character.
    const QByteArray sheet = "/data/\x87\x9a\xff/M";
    const QByteArray before = "\xEF\xBB\xBF[MIRROR]\r\nkiroku_no=7\r\nEXCEL SHEET=" + sheet +
                              "\r\n[MOTOR]\r\nSTCMD1=\x87\x9a\r\n";
    rig.writeIni(before);
    const QByteArray after = runOnce(rig);
    EXPECT_EQ(rig.t.st.kiroku_no, 7);
    EXPECT_TRUE(after.startsWith("\xEF\xBB\xBF[MIRROR]\r\n"));
    EXPECT_EQ(after.count("[MIRROR]"), 1);
    EXPECT_EQ(after.count("kiroku_no"), 1);
    EXPECT_EQ(linesOf(after, "EXCEL SHEET"), QList<QByteArray>{"EXCEL SHEET=" + sheet + '\r'});
    EXPECT_EQ(linesOf(after, "STCMD1"), QList<QByteArray>{"STCMD1=\x87\x9a\r"});
}
