#include "export/image_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/registry.h"
#include "capture/composite.h"
#include "capture/frame_tick.h"
#include "core/windows/compgf.h"
#include "core/windows/main_window.h"
#include "export/data_folder.h"
#include "export/grey_bmp.h"
#include "platform/atomic_file.h"
#include "support/capture_fakes.h"
#include "support/file_size_limit.h"
#include "zones/mirror_geometry.h"
#include "zones/zone_table.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::uint32_t le(const QByteArray& b, int at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

int gradient(int x, int y) { return (x + 3 * y) & 0xFF; }

}  // namespace

TEST(GreyBmp, HeaderPaletteAndBottomUpRowsByteForByte) {
    std::vector<std::uint8_t> grey(320 * 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) grey[y * 320 + x] = static_cast<std::uint8_t>(gradient(x, y));
    const QByteArray b = greybmp::encode(grey.data());
    ASSERT_EQ(b.size(), 77878);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    const struct {
        int at, size;
        std::uint32_t value;
    } fields[] = {{0, 2, 19778}, {2, 4, 77878}, {6, 2, 0},    {8, 2, 0},
                  {10, 4, 1078}, {14, 4, 40},   {18, 4, 320}, {22, 4, 240},
                  {26, 2, 1},    {28, 2, 8},    {30, 4, 0},   {34, 4, 76800},
                  {38, 4, 0},    {42, 4, 0},    {46, 4, 0},   {50, 4, 0}};
    for (const auto& f : fields) EXPECT_EQ(le(b, f.at, f.size), f.value) << "offset " << f.at;
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(le(b, 54 + 4 * c, 4), std::uint32_t(c | c << 8 | c << 16)) << "palette " << c;
    }
    // The top-left pixel is the first byte of the last stored row.
    EXPECT_EQ(static_cast<std::uint8_t>(b[1078 + 239 * 320]), grey[0]);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(static_cast<std::uint8_t>(b[1078 + (239 - y) * 320 + x]), gradient(x, y))
                << x << "," << y;
}

TEST(GreyBmp, QtsReaderSeesTheSameGreyLevels) {
    QTemporaryDir dir;
    std::vector<std::uint8_t> grey(320 * 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) grey[y * 320 + x] = static_cast<std::uint8_t>(gradient(x, y));
    const QString path = dir.filePath(u"g.bmp"_s);
    ASSERT_TRUE(writeFileAtomically(path, greybmp::encode(grey.data())));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    ASSERT_EQ(img.size(), QSize(320, 240));
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const QRgb c = img.pixel(x, y);
            ASSERT_EQ(qRed(c), gradient(x, y)) << x << "," << y;
            ASSERT_EQ(qGreen(c), qRed(c));
            ASSERT_EQ(qBlue(c), qRed(c));
        }
}

TEST(ImageFileName, PiecesAsTheOperatorTypedThem) {
    const struct {
        int image_no;
        const char* number;
        const char* kind;
        double y;
        const char* name;
    } cases[] = {
        {1, "01", "ft", -0.25, "/d/M03_01_ft_M0.25.bmp"},
        {1, "01", "", 1.5, "/d/M03_01_P1.50.bmp"},
        {7, "7", "ft", 0.0, "/d/M03_7_ft_P0.00.bmp"},
        {0, "0", "ft", 0.0, "/d/M03_ft_P0.00.bmp"},
        {-2, "-2", "", 2.0, "/d/M03_P2.00.bmp"},
        {1, "1", "a b", -0.004, "/d/M03_1_a b_M0.00.bmp"},
        {12, "12", "縁", -12.345, "/d/M03_12_縁_M12.35.bmp"},
    };
    for (const auto& c : cases) {
        const QString name = imageFileName({u"/d/M"_s, 3, c.image_no, QString::fromUtf8(c.number),
                                            QString::fromUtf8(c.kind), c.y});
        EXPECT_EQ(name, QString::fromUtf8(c.name));
    }
    EXPECT_EQ(imageFileName({u"M"_s, 123, 1, u"1"_s, {}, 0}), u"M123_1_P0.00.bmp"_s);
}

TEST(ImageFileName, PiecesThatWouldLeaveTheFolderAreRefused) {
    for (const char* bad : {"/", "a/b", "../x", ".", "..", "x/", "/etc"})
        EXPECT_TRUE(refusedNamePiece(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(refusedNamePiece(u"a"_s + QChar(0) + u"b"_s));
    for (const char* ok : {"ft", "...", ".x", "a.b", "a\\b", "種類", " "})
        EXPECT_FALSE(refusedNamePiece(QString::fromUtf8(ok))) << ok;
}

namespace {

// A tester whose data folder is a fresh temporary folder, with a frame whose
// grey level is the gradient and the image number, kind and knife Y of the
// first example: 01, ft, -0.25 mm, measurement 3.
struct ImageSaving : ::testing::Test {
    CaptureFakePorts p;
    Tester t{p.ports()};
    QTemporaryDir dir;

    ImageSaving() {
        registerAllEvents(t);
        t.st.program_folder = dir.path();
        main()[MainWindow::Text1].text = dir.filePath(u"M"_s);
        main()[MainWindow::Text2].text = u"01"_s;
        main()[MainWindow::Text4].text = u"ft"_s;
        main()[MainWindow::Timer1].enabled = true;
        t.st.kiroku_no = 3;
        t.st.POS_Y_MM = -0.25;
        paint([](int x, int y) { return gradient(x, y); });
    }
    Form& main() { return t.main(); }
    void paint(const std::function<int(int, int)>& g) {
        QImage img(320, 240, QImage::Format_RGB32);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) img.setPixel(x, y, qRgb(g(x, y), 40, 200));
        t.frame.draw(0, 0, img);
    }
    QStringList files() const {
        return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }
    // Grey level at (x, y) of a saved file, top-left origin.
    static int pixel(const QByteArray& b, int x, int y) {
        return static_cast<std::uint8_t>(b[1078 + (239 - y) * 320 + x]);
    }
};

}  // namespace

TEST_F(ImageSaving, DisplayedImage_WritesTheNamedFileAndAdvancesTheNumber) {
    const ImageSave s = SAVE_IMAGE(t, ImageSource::Displayed);
    ASSERT_TRUE(s.saved());
    EXPECT_EQ(s.path, dir.filePath(u"M03_01_ft_M0.25.bmp"_s));
    const QByteArray b = readAll(s.path);
    ASSERT_EQ(b.size(), 77878);
    EXPECT_EQ(pixel(b, 0, 0), gradient(0, 0));
    EXPECT_EQ(pixel(b, 319, 239), gradient(319, 239));
    EXPECT_EQ(pixel(b, 100, 7), gradient(100, 7));
    EXPECT_EQ(t.st.image_no, 2);
    EXPECT_EQ(main()[MainWindow::Text2].text, u"02"_s);
    EXPECT_TRUE(main()[MainWindow::Timer1].enabled);
    EXPECT_TRUE(p.op.shown.empty());
    // The status line says where it went.
    EXPECT_EQ(p.op.notices, QStringList{u"保存しました: "_s + s.path});
    EXPECT_EQ(files(), QStringList{u"M03_01_ft_M0.25.bmp"_s});

    // A one-digit number is used as typed and shown with two digits afterwards.
    main()[MainWindow::Text2].text = u"7"_s;
    main()[MainWindow::Text4].text.clear();
    t.st.POS_Y_MM = -0.004;
    ASSERT_TRUE(SAVE_IMAGE(t, ImageSource::Displayed).saved());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"M03_7_M0.00.bmp"_s)));
    EXPECT_EQ(main()[MainWindow::Text2].text, u"08"_s);

    // Number 0: no number piece, and it stays 0.
    main()[MainWindow::Text2].text = u"0"_s;
    t.st.POS_Y_MM = 0;
    ASSERT_TRUE(SAVE_IMAGE(t, ImageSource::Displayed).saved());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"M03_P0.00.bmp"_s)));
    EXPECT_EQ(t.st.image_no, 0);
    EXPECT_EQ(main()[MainWindow::Text2].text, u"00"_s);
}

// The images of an earlier start stay: with an image number the save takes
// the next number whose file does not exist; without one it asks first.
TEST_F(ImageSaving, ExistingFile_NextFreeNumberTaken_WithoutANumberAskedFirst) {
    for (const char* name : {"M03_01_ft_M0.25.bmp", "M03_02_ft_M0.25.bmp", "M03_ft_M0.25.bmp"}) {
        QFile old(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ImageSave s = SAVE_IMAGE(t, ImageSource::Displayed);
    ASSERT_TRUE(s.saved());
    EXPECT_EQ(s.path, dir.filePath(u"M03_03_ft_M0.25.bmp"_s));
    EXPECT_EQ(readAll(dir.filePath(u"M03_01_ft_M0.25.bmp"_s)), QByteArray("old"));
    EXPECT_EQ(main()[MainWindow::Text2].text, u"04"_s);
    EXPECT_TRUE(p.op.shown.empty());

    main()[MainWindow::Text2].text = u"0"_s;
    p.op.answers = {false};
    s = SAVE_IMAGE(t, ImageSource::Displayed);
    EXPECT_EQ(s.result, ImageSaveResult::NotReplaced);
    EXPECT_EQ(p.op.texts(),
              QStringList{QString::fromUtf8(kImageReplaceQuestion).arg(u"M03_ft_M0.25.bmp"_s)});
    EXPECT_EQ(readAll(dir.filePath(u"M03_ft_M0.25.bmp"_s)), QByteArray("old"));
    p.op.answers = {true};
    ASSERT_TRUE(SAVE_IMAGE(t, ImageSource::Displayed).saved());
    EXPECT_EQ(readAll(dir.filePath(u"M03_ft_M0.25.bmp"_s)).size(), 77878);
}

TEST_F(ImageSaving, MissingFolder_ToldWithTheFolderAndNothingWritten) {
    const QString folder = dir.filePath(u"NODIR"_s) + QLatin1Char('/');
    main()[MainWindow::Text1].text = folder + u"M"_s;
    const ImageSave s = SAVE_IMAGE(t, ImageSource::Displayed);
    EXPECT_EQ(s.result, ImageSaveResult::NoFolder);
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kNoDataFolder) + folder});
    EXPECT_EQ(p.op.texts().front(), u"フォルダが存在しません。データは保存できません。"_s + folder);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(main()[MainWindow::Text2].text, u"01"_s);
    EXPECT_TRUE(main()[MainWindow::Timer1].enabled);

    // A prefix without any folder names none: the message ends with nothing.
    p.op.clear();
    main()[MainWindow::Text1].text = u"M"_s;
    EXPECT_FALSE(CHECK_FOLDER(t));
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kNoDataFolder)});

    // A file is no folder.
    p.op.clear();
    QFile plain(dir.filePath(u"plain"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    main()[MainWindow::Text1].text = plain.fileName() + u"/M"_s;
    EXPECT_FALSE(CHECK_FOLDER(t));
}

TEST_F(ImageSaving, RelativePrefixLiesInTheProgramFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"DATA"_s));
    main()[MainWindow::Text1].text = u"DATA/M"_s;
    EXPECT_TRUE(CHECK_FOLDER(t));
    const ImageSave s = SAVE_IMAGE(t, ImageSource::Displayed);
    ASSERT_TRUE(s.saved());
    EXPECT_TRUE(QFile::exists(dir.filePath(u"DATA/M03_01_ft_M0.25.bmp"_s)));
}

TEST_F(ImageSaving, TypedTextsThatWouldLeaveTheFolder_RefusedNamingTheText) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"sub"_s));
    const struct {
        const char* number;
        const char* kind;
        const char* message;
        const char* named;
    } cases[] = {
        {"01", "../x", kImageKindRefused, "../x"},
        {"01", "sub/ft", kImageKindRefused, "sub/ft"},
        {"01", "..", kImageKindRefused, ".."},
        {"01", ".", kImageKindRefused, "."},
        {"1/../../x", "ft", kImageNumberRefused, "1/../../x"},
    };
    for (const auto& c : cases) {
        p.op.clear();
        main()[MainWindow::Text2].text = QString::fromUtf8(c.number);
        main()[MainWindow::Text4].text = QString::fromUtf8(c.kind);
        const ImageSave s = SAVE_IMAGE(t, ImageSource::Displayed);
        EXPECT_EQ(s.result, ImageSaveResult::NameRefused) << c.kind;
        EXPECT_EQ(p.op.texts(),
                  QStringList{QString::fromUtf8(c.message).arg(QString::fromUtf8(c.named))});
        EXPECT_TRUE(p.op.texts().front().contains(QString::fromUtf8(c.named)));
        EXPECT_EQ(main()[MainWindow::Text2].text, QString::fromUtf8(c.number));
        EXPECT_TRUE(main()[MainWindow::Timer1].enabled);
    }
    EXPECT_EQ(files(), QStringList{u"sub"_s});
    EXPECT_TRUE(QDir(dir.filePath(u"sub"_s)).isEmpty());
}

// A refused kind or number of any length quotes only its first characters,
// on one line: the message box stays on the screen.
TEST_F(ImageSaving, LongRefusedTexts_MessageQuotesTheirStartOnly) {
    const QString longText = u"a/"_s + QString(1933, u'x') + u"\n"_s + QString(500, u'y');
    for (bool kind : {true, false}) {
        p.op.clear();
        // The number text goes into the name only when it is a positive number.
        main()[MainWindow::Text2].text = kind ? u"01"_s : u"1"_s + longText;
        main()[MainWindow::Text4].text = kind ? longText : u"ft"_s;
        EXPECT_EQ(SAVE_IMAGE(t, ImageSource::Displayed).result, ImageSaveResult::NameRefused);
        ASSERT_EQ(p.op.shown.size(), 1u);
        const QString m = p.op.shown[0].text;
        EXPECT_LT(m.size(), 200) << kind;
        EXPECT_TRUE(m.contains(u"a/xxx"_s) && m.contains(u"…」"_s)) << m.toStdString();
        EXPECT_FALSE(m.contains(u'\n')) << kind;
    }
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ImageSaving, NumberBeyondSixteenBits_RefusedAndNothingWritten) {
    main()[MainWindow::Text2].text = u"40000"_s;
    EXPECT_EQ(SAVE_IMAGE(t, ImageSource::Displayed).result, ImageSaveResult::NumberRefused);
    EXPECT_EQ(p.op.texts(), QStringList{QString::fromUtf8(kImageNumberRange)});
    EXPECT_TRUE(files().isEmpty());
}

// The folder exists but no file can be made in it (/proc takes none, even
// from root); the directory case makes the last step, the rename, fail.
TEST_F(ImageSaving, FileThatCannotBeWritten_ToldNotCountedNoCutOffFile) {
    // Whether the frame timer ran while the message was shown.
    std::vector<bool> timerRan;
    p.op.onShow = [&] { timerRan.push_back(t.ui[MainWindow::Timer1].enabled); };
    main()[MainWindow::Text1].text = u"/proc/M"_s;
    ImageSave s = SAVE_IMAGE(t, ImageSource::Displayed);
    EXPECT_EQ(s.result, ImageSaveResult::NotWritten);
    ASSERT_EQ(p.op.texts().size(), 1);
    EXPECT_EQ(p.op.texts()[0],
              QString::fromUtf8(kImageNotWritten).arg(u"/proc/M03_01_ft_M0.25.bmp"_s));
    EXPECT_EQ(timerRan, std::vector<bool>{false});    // stopped during the save
    EXPECT_TRUE(main()[MainWindow::Timer1].enabled);  // and running again
    EXPECT_EQ(t.st.image_no, 1);
    EXPECT_EQ(main()[MainWindow::Text2].text, u"01"_s);

    // A folder under the file's name (no image number, so the name is kept
    // once the operator agrees to replace it): written beside it, the rename fails.
    const QString name = dir.filePath(u"M03_ft_M0.25.bmp"_s);
    ASSERT_TRUE(QDir().mkdir(name));
    main()[MainWindow::Text1].text = dir.filePath(u"M"_s);
    main()[MainWindow::Text2].text = u"0"_s;
    main()[MainWindow::Timer1].enabled = false;  // a stopped timer stays stopped
    s = SAVE_IMAGE(t, ImageSource::Displayed);
    EXPECT_EQ(s.result, ImageSaveResult::NotWritten);
    EXPECT_EQ(p.op.texts().size(), 3);  // the question, then the failure
    EXPECT_TRUE(QFileInfo(name).isDir());
    EXPECT_EQ(files(), QStringList{u"M03_ft_M0.25.bmp"_s});  // nothing beside it
    EXPECT_FALSE(main()[MainWindow::Timer1].enabled);
    EXPECT_EQ(main()[MainWindow::Text2].text, u"0"_s);
}

// The disk fills up in the middle of the file: the file of that name from
// before stays whole, nothing is left beside it, and the number stays.
TEST_F(ImageSaving, DiskFullDuringTheWrite_OldFileStaysAndNothingCounted) {
    // Without an image number the old file's name is the one written (after a Yes).
    main()[MainWindow::Text2].text = u"0"_s;
    const QString name = dir.filePath(u"M03_ft_M0.25.bmp"_s);
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ImageSave s;
    {
        FileSizeLimit full(4096);
        ASSERT_TRUE(full.active());
        s = SAVE_IMAGE(t, ImageSource::Displayed);
    }
    EXPECT_EQ(s.result, ImageSaveResult::NotWritten);
    EXPECT_EQ(readAll(name), QByteArray("old"));
    EXPECT_EQ(files(), QStringList{u"M03_ft_M0.25.bmp"_s});
    ASSERT_EQ(p.op.texts().size(), 2);
    EXPECT_EQ(p.op.texts().back(), QString::fromUtf8(kImageNotWritten).arg(name));
    EXPECT_EQ(p.op.shown.back().icon, Operator::Icon::Error);
    EXPECT_EQ(main()[MainWindow::Text2].text, u"0"_s);
    EXPECT_EQ(t.st.image_no, 0);
}

TEST_F(ImageSaving, SaveAskedWhileTheLiveViewStands_ServedAtTheNextAnalysedFrame) {
    SetupMirrorBars(t);
    ResetZoneTable(t);
    QImage pic(320, 240, QImage::Format_RGB32);
    pic.fill(qRgb(90, 90, 90));
    p.clipboard.pic = pic;
    main()[MainWindow::Timer1].enabled = false;  // after an automatic measurement
    t.events.fire(MainWindow::IMAGE, Event::Click);
    EXPECT_EQ(t.exports.save_img_req, 1);
    EXPECT_TRUE(files().isEmpty());

    main()[MainWindow::Check1].checked = 0;  // a frame the analysis does not process
    FrameTick(t);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(t.exports.save_img_req, 1);

    main()[MainWindow::Check1].checked = 1;
    FrameTick(t);
    EXPECT_EQ(t.exports.save_img_req, 0);
    const QByteArray b = readAll(dir.filePath(u"M03_01_ft_M0.25.bmp"_s));
    ASSERT_EQ(b.size(), 77878);
    EXPECT_EQ(pixel(b, 0, 0), 90);
    EXPECT_EQ(main()[MainWindow::Text2].text, u"02"_s);

    FrameTick(t);  // served once
    EXPECT_EQ(files().size(), 1);
}

TEST_F(ImageSaving, CompositeNotReady_ToldAndNothingWritten) {
    t.events.fire(MainWindow::save_cmpimg, Event::Click);
    EXPECT_EQ(p.op.texts(), QStringList{u" 準備できていません。"_s});
    EXPECT_TRUE(files().isEmpty());
    p.op.clear();
    t.events.fire(MainWindow::CMOIMG_OUT, Event::Click);
    EXPECT_TRUE(t.ui[compgf::window].shown);
    EXPECT_TRUE(t.st.cmp_picture.isNull());
    EXPECT_TRUE(p.op.shown.empty());
}

// In continuous mode the next tick already begins a new sum; the file and
// the window still get the composite that was completed.
TEST_F(ImageSaving, CompositeSavedAndShownAsCompleted) {
    t.capture.cmp_m = 2;
    t.st.cmp_k = 0;
    t.events.fire(MainWindow::CMPO_ONNOFF, Event::Click);
    paint([](int x, int) { return x & 0xFF; });
    CompositeTick(t);
    paint([](int x, int) { return (x + 1) & 0xFF; });
    CompositeTick(t);
    ASSERT_EQ(t.st.cmp_st, 1);
    paint([](int, int) { return 250; });
    CompositeTick(t);  // a new composite under way
    t.events.fire(compgf::window, Event::Close);

    t.events.fire(MainWindow::save_cmpimg, Event::Click);
    EXPECT_TRUE(p.op.shown.empty()) << p.op.texts().join(QLatin1Char('|')).toStdString();
    const QByteArray b = readAll(dir.filePath(u"M03_01_ft_M0.25.bmp"_s));
    ASSERT_EQ(b.size(), 77878);
    // (x + x + 1) / 2 = x + 0.5, to the even neighbour.
    for (int x : {0, 1, 2, 3, 100, 253}) {
        const int even = (x % 2 == 0) ? x : x + 1;
        EXPECT_EQ(pixel(b, x, 30), even) << x;
    }
    EXPECT_EQ(t.ui[MainWindow::Text2].text, u"02"_s);

    t.events.fire(MainWindow::CMOIMG_OUT, Event::Click);
    EXPECT_TRUE(t.ui[compgf::window].shown);
    ASSERT_FALSE(t.st.cmp_picture.isNull());
    EXPECT_EQ(t.st.cmp_picture.pixel(3, 30), qRgb(4, 4, 4));
}
