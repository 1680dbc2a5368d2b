#pragma once

#include <QString>
#include <optional>

class Tester;

// Image files: the picture shown in the main window's image area (overlays
// included) or the last completed composite, saved as a grey bitmap beside the
// measurement files, and the composite window.

enum class ImageSource { Displayed, Composite };

enum class ImageSaveResult {
    Saved,
    NoFolder,       // the data folder does not exist (CHECK_FOLDER said so)
    NotReady,       // composite asked for, none completed
    NumberRefused,  // Text2 holds a number beyond -32768 ... 32767
    NameRefused,    // Text2 or the kind text would lead the file out of the data folder
    NotWritten,     // the file could not be created or written
    NotReplaced,    // a file of that name exists and the operator kept it
};

struct ImageSave {
    ImageSaveResult result = ImageSaveResult::NotWritten;
    QString path;  // the file written, or the one that could not be
    bool saved() const { return result == ImageSaveResult::Saved; }
};

// SAVE_IMAGE: writes the image file now and advances the image number (Text2)
// when it is positive. An existing file is never replaced silently: with a
// positive image number the save takes the next number whose name is free;
// without one it asks first. Every failure has told the operator why; nothing is
// then written under the name and the image number stays. The frame timer is
// stopped for the save and runs again afterwards if it ran. The automatic
// measurement calls it with the displayed image at each recorded zone.
ImageSave SAVE_IMAGE(Tester& t, ImageSource source);

// The pieces of an image file name, joined with nothing between them: prefix,
// kiroku_no "00", "_" + Text2 as typed when image_no > 0, "_" + the kind text
// when it is not empty, "_P" or "_M" + |Y| "0.00", ".bmp".
struct ImageName {
    QString prefix;
    int kiroku_no = 0;
    int image_no = 0;
    QString number_text;  // Text2 as typed
    QString kind;         // Text4
    double y_mm = 0;
};
QString imageFileName(const ImageName& n);

// A piece of a file name the operator typed that must not go into one: a "/"
// (or a NUL) would put the file into another folder, and "." or ".." name
// folders. The answer is whether the text is refused.
bool refusedNamePiece(const QString& text);

// IMAGE "元画像": the displayed image is saved at the end of the next frame the
// zone analysis processes.
void IMAGE_Click(Tester& t);
// Serves that request; the zone analysis calls it at the end of every frame.
void ServeImageRequest(Tester& t);
// save_cmpimg "コンポジット画像": the composite, once one is complete.
void save_cmpimg_Click(Tester& t);
// CMOIMG_OUT "コンポジット画像表示": shows compgf with the completed composite.
void CMOIMG_OUT_Click(Tester& t);

extern const char* const kCompositeNotReady;
extern const char* const kImageNumberRange;
extern const char* const kImageNumberRefused;    // %1: the text of Text2
extern const char* const kImageKindRefused;      // %1: the kind text
extern const char* const kImageNotWritten;       // %1: the file as named from the prefix
extern const char* const kImageReplaceQuestion;  // %1: the file name

void registerImageFileEvents(Tester& t);
