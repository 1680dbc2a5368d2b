/*
 * Saves a 320 x 240 grey bitmap into the data folder, taken either from the main window's image
 * area or from the last completed composite, and wires three main-window clicks to it. SAVE_IMAGE
 * checks its inputs in a fixed order: composite readiness, the data folder, the image number in
 * Text2, and the name pieces in Text2 and Text4. It then builds the name with imageFileName, steps
 * past numbered files that already exist, and asks before replacing an unnumbered one. Finally it
 * encodes through greybmp and writes the file. A click on IMAGE only raises save_img_req, which
 * ServeImageRequest consumes at the end of a frame. TimerPause keeps Timer1 off for as long as a
 * save runs.
 */
#include "export/image_files.h"

#include <QFileInfo>
#include <QRgb>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/numfmt.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/typed_text.h"
#include "core/windows/compgf.h"
#include "core/windows/main_window.h"
#include "export/data_folder.h"
#include "export/grey_bmp.h"
#include "platform/atomic_file.h"

using namespace Qt::StringLiterals;

const char* const kCompositeNotReady = " 準備できていません。";
const char* const kImageNumberRange =
    " 画像No.は -32768～32767 の範囲の数値で入力してください。画像は保存していません。";
const char* const kImageNumberRefused =
    " 画像No.「%1」はファイル名に使えません（「/」を含む文字は使えません）。"
    "画像は保存していません。";
const char* const kImageKindRefused =
    " 種類「%1」はファイル名に使えません（「/」を含む文字と「.」「..」は使えません）。"
    "画像は保存していません。";
const char* const kImageNotWritten =
    " 画像ファイルを書き込めませんでした（フォルダに書き込めないか、ディスクが一杯です）。"
    "画像は保存していません。\n%1";
const char* const kImageReplaceQuestion =
    "この場所に '%1' という名前のファイルが既にあります。置き換えますか?";

namespace {

void tell(Tester& t, const QString& text, Operator::Icon icon) { t.ports.op.message(text, icon); }

// The grey levels of the image area's rows 0-239 as they stand, overlays
// included: the red component is the low byte of a pixel's colour.
std::vector<std::uint8_t> displayedGrey(const Tester& t) {
    // One byte per pixel, 76,800 in all, filled top row first: the order greybmp::encode expects.
    std::vector<std::uint8_t> g(static_cast<std::size_t>(greybmp::kWidth) * greybmp::kHeight);
    std::uint8_t* out = g.data();
    for (int y = 0; y < greybmp::kHeight; ++y) {
        const QRgb* line = t.frame.line(y);
        // Only the red channel is read, so an overlay pixel contributes its red level as the grey.
        for (int x = 0; x < greybmp::kWidth; ++x) *out++ = static_cast<std::uint8_t>(qRed(line[x]));
    }
    return g;
}

// Both conditions are needed: the size check guarantees that encode never reads past cmp_last when
// cmp_st is 1 but the buffer is short.
bool compositeReady(const TesterState& st) {
    return st.cmp_st == 1 &&
           st.cmp_last.size() == static_cast<std::size_t>(greybmp::kWidth) * greybmp::kHeight;
}

// The frame timer stands still while a file is written and runs again
// afterwards only if it ran before.
class TimerPause {
public:
    // Remembers whether the timer ran before stopping it. The destructor re-enables it only in
    // that case, so a timer that was already stopped stays stopped. Copying is deleted so that no
    // second destructor can restore it.
    explicit TimerPause(Tester& t) : timer_(t.ui[MainWindow::Timer1]), ran_(timer_.enabled) {
        timer_.enabled = false;
    }
    ~TimerPause() {
        if (ran_) timer_.enabled = true;
    }
    TimerPause(const TimerPause&) = delete;
    TimerPause& operator=(const TimerPause&) = delete;

private:
    Control& timer_;
    bool ran_;
};

}  // namespace

// Example: prefix "D", kiroku_no 3, image_no 2 typed as "2", kind "edge", y_mm -1.5 gives
// "D03_2_edge_M1.50.bmp". A y_mm of exactly 0 (or -0.0) takes "_P".
QString imageFileName(const ImageName& n) {
    QString name = n.prefix + fmt(n.kiroku_no, "00");
    if (n.image_no > 0) name += QLatin1Char('_') + n.number_text;
    if (!n.kind.isEmpty()) name += QLatin1Char('_') + n.kind;
    name += n.y_mm >= 0 ? u"_P"_s : u"_M"_s;
    name += fmt(std::fabs(n.y_mm), "0.00") + u".bmp"_s;
    return name;
}

// Only the exact texts "." and ".." are refused, so "..." or "a.b" pass. Any text holding "/" or a
// NUL is refused wherever it occurs.
bool refusedNamePiece(const QString& text) {
    return text.contains(QLatin1Char('/')) || text.contains(QChar(0)) ||
           text == QLatin1String(".") || text == QLatin1String("..");
}

ImageSave SAVE_IMAGE(Tester& t, ImageSource source) {
    ImageSave out;
    // These checks come before the TimerPause is built, so an early return here leaves the timer
    // untouched.
    if (source == ImageSource::Composite && !compositeReady(t.st)) {
        tell(t, QString::fromUtf8(kCompositeNotReady), Operator::Icon::None);
        out.result = ImageSaveResult::NotReady;
        return out;
    }
    // 1.
    if (!CHECK_FOLDER(t)) {
        out.result = ImageSaveResult::NoFolder;
        return out;
    }
    // 2.
    TimerPause pause(t);
    // From here on, every return ends the pause and lets the timer run again if it ran before.
    Form& m = t.main();

    // 3.
    const QString numberText = m[MainWindow::Text2].text;
    // The bounds are those of int16_t, so a typed "40000" or a non-number yields an empty
    // optional.
    const auto number = typedInteger(numberText, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
    if (!number) {
        tell(t, QString::fromUtf8(kImageNumberRange), Operator::Icon::Warning);
        out.result = ImageSaveResult::NumberRefused;
        return out;
    }
    // The parsed number is stored in the state even if a later name check refuses the save.
    t.st.image_no = static_cast<std::int16_t>(*number);

    // 4. The typed pieces never lead the file out of the data folder.
    const QString kind = m[MainWindow::Text4].text;
    // The typed text is checked only for a positive number, because only then does it enter the
    // name.
    if (t.st.image_no > 0 && refusedNamePiece(numberText)) {
        tell(t, QString::fromUtf8(kImageNumberRefused).arg(quotedEntry(numberText)),
             Operator::Icon::Warning);
        out.result = ImageSaveResult::NameRefused;
        return out;
    }
    if (!kind.isEmpty() && refusedNamePiece(kind)) {
        tell(t, QString::fromUtf8(kImageKindRefused).arg(quotedEntry(kind)),
             Operator::Icon::Warning);
        out.result = ImageSaveResult::NameRefused;
        return out;
    }
    ImageName pieces{dataFilePrefix(t), t.st.kiroku_no, t.st.image_no,
                     numberText,        kind,           t.st.POS_Y_MM};
    QString name = imageFileName(pieces);
    // The images of an earlier start (the number starts at 1 every time) stay:
    // the save takes the next number whose file does not exist.
    while (pieces.image_no > 0 && pieces.image_no < std::numeric_limits<std::int16_t>::max() &&
           QFileInfo::exists(dataFilePath(t, name))) {
        // Example: typed "3" with files _3, _04 and _05 present. The first try uses "3" as typed;
        // after that the text becomes two-digit "04", then "05", then "06", which is saved. The
        // loop stops at 32767 even if that file exists, and the question below handles it.
        ++pieces.image_no;
        pieces.number_text = fmt(pieces.image_no, "00");
        name = imageFileName(pieces);
    }
    // The state keeps the number the file was actually saved under, not the one typed.
    t.st.image_no = static_cast<std::int16_t>(pieces.image_no);
    out.path = dataFilePath(t, name);
    // An existing file reaches this point only with a number of 0 or less, or at 32767.
    if (QFileInfo::exists(out.path) &&
        !t.ports.op.ask(
            QString::fromUtf8(kImageReplaceQuestion).arg(QFileInfo(out.path).fileName()))) {
        out.result = ImageSaveResult::NotReplaced;
        return out;
    }

    // 5-7.
    const QByteArray bytes = source == ImageSource::Composite
                                 ? greybmp::encode(t.st.cmp_last.data())
                                 : greybmp::encode(displayedGrey(t).data());
    // On failure, Text2 is left as typed, but st.image_no already holds the number chosen by the
    // loop.
    if (!writeFileAtomically(out.path, bytes)) {
        tell(t, QString::fromUtf8(kImageNotWritten).arg(out.path), Operator::Icon::Error);
        out.result = ImageSaveResult::NotWritten;
        return out;
    }

    // 8. The last number there is stays: the next one would not fit.
    if (t.st.image_no > 0 && t.st.image_no < std::numeric_limits<std::int16_t>::max())
        t.st.image_no += 1;
    // Text2 is rewritten in two-digit form even when the number did not advance.
    m[MainWindow::Text2].text = fmt(t.st.image_no, "00");
    tellSaved(t, {out.path});
    out.result = ImageSaveResult::Saved;
    return out;  // 9. The timer runs again as the pause ends.
}

// Repeated clicks before the next frame ends still produce one save, since the flag is set, not
// counted.
void IMAGE_Click(Tester& t) { t.exports.save_img_req = 1; }

void ServeImageRequest(Tester& t) {
    if (t.exports.save_img_req != 1) return;
    // Cleared first: the request is served once, whatever the save's outcome.
    t.exports.save_img_req = 0;
    SAVE_IMAGE(t, ImageSource::Displayed);
}

// Only cmp_st is tested here; SAVE_IMAGE also checks the composite's size and says so if it is
// short.
void save_cmpimg_Click(Tester& t) {
    if (t.st.cmp_st == 1)
        SAVE_IMAGE(t, ImageSource::Composite);
    else
        tell(t, QString::fromUtf8(kCompositeNotReady), Operator::Icon::None);
}

// The window is shown in every case; it is painted only when a complete composite exists.
void CMOIMG_OUT_Click(Tester& t) {
    t.ui[compgf::window].shown = true;
    if (compositeReady(t.st)) paintGrey(t.st.cmp_last, t.st.cmp_picture);
}

// The lambdas hold t by reference, so the Tester must outlive these registrations.
void registerImageFileEvents(Tester& t) {
    auto& ev = t.events;
    ev.on(MainWindow::IMAGE, Event::Click, [&t] { IMAGE_Click(t); });
    ev.on(MainWindow::save_cmpimg, Event::Click, [&t] { save_cmpimg_Click(t); });
    ev.on(MainWindow::CMOIMG_OUT, Event::Click, [&t] { CMOIMG_OUT_Click(t); });
}
