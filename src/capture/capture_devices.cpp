/*
 * Connects the main window's device list and the VIDEOSIZE and VIDEOQUAL dialogs to the camera
 * port, which may be absent. ListCaptureDevices rescans, refills Combo1 and ends in
 * SelectCaptureDevice, which passes the combo's selection to the camera and keeps the index the
 * camera reports in dev_idx. The dialog openers copy the camera's current frame size and settings
 * into the forms. ApplyImageSize and ChangeQualitySetting read a selection back and write it to
 * the camera, reading the list again so the index is checked against what the device offers now.
 */
#include "capture/capture_devices.h"

#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "core/windows/videoqual.h"
#include "core/windows/videosize.h"
#include "platform/capture_device.h"

using namespace Qt::StringLiterals;

namespace {

QString sizeText(QSize s) { return u"%1 x %2"_s.arg(s.width()).arg(s.height()); }

QString deviceText(Tester& t) {
    CaptureDevice* cam = t.ports.camera;
    // A missing camera and a camera with no devices give the same placeholder that the device list
    // shows.
    if (!cam || cam->count() == 0) return u"No Devices"_s;
    return cam->name(cam->index());
}

}  // namespace

void ListCaptureDevices(Tester& t) {
    CaptureDevice* cam = t.ports.camera;
    Control& combo = t.ui[MainWindow::Combo1];
    if (cam) {
        cam->rescan();
        // The camera starts on entry 0; SelectCaptureDevice at the end moves it to the entry
        // chosen below.
        cam->setIndex(0);
    }
    combo.items.clear();
    combo.listIndex = -1;

    const int n = cam ? cam->count() : 0;
    for (int i = 0; i < n; ++i) combo.items << cam->name(i);
    if (n == 0) combo.items << u"No Devices"_s;

    // Example: with 3 devices, dev_idx 2 is kept because 3 >= 3, while dev_idx 3 falls back to 0.
    int s = 0;
    // A negative index from the settings file selects the first device too.
    if (n != 0 && t.st.dev_idx >= 0 && n >= t.st.dev_idx + 1) s = t.st.dev_idx;
    combo.listIndex = s;
    SelectCaptureDevice(t);

    if (cam) cam->setPreviewRate(t.st.pv_rate);
}

void SelectCaptureDevice(Tester& t) {
    CaptureDevice* cam = t.ports.camera;
    const int i = t.ui[MainWindow::Combo1].listIndex;
    if (cam) cam->setIndex(i);
    // dev_idx records the index the camera reports after setIndex, not the combo's entry; without
    // a camera it is 0.
    t.st.dev_idx = static_cast<std::int16_t>(cam ? cam->index() : 0);
}

void OpenImageSizeDialog(Tester& t) {
    // In screen-grab mode (G_CUT_F non-zero) the camera is not the image source, so neither dialog
    // opens.
    if (t.st.G_CUT_F != 0) return;
    Form& f = t.ui[VIDEOSIZE::window];
    CaptureDevice* cam = t.ports.camera;
    f[VIDEOSIZE::Label1].text = deviceText(t);
    Control& list = f[VIDEOSIZE::Combo1];
    list.items.clear();
    list.listIndex = -1;
    const QSize now = cam ? cam->frameSize() : QSize();
    if (cam && cam->count() > 0) {
        const auto sizes = cam->frameSizes();
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            list.items << sizeText(sizes[i]);
            // The entry equal to the current size is preselected; if none matches, listIndex stays
            // -1 and no entry is selected.
            if (sizes[i] == now) list.listIndex = static_cast<int>(i);
        }
    }
    f[VIDEOSIZE::Label2].text = now.isValid() ? sizeText(now) : QString();
    f.shown = true;
}

void ApplyImageSize(Tester& t) {
    Form& f = t.ui[VIDEOSIZE::window];
    CaptureDevice* cam = t.ports.camera;
    if (!cam || cam->count() == 0) return;
    const auto sizes = cam->frameSizes();
    const int i = f[VIDEOSIZE::Combo1].listIndex;
    // A selection of -1 (nothing chosen), or one past the freshly read list, leaves the camera
    // untouched.
    if (i < 0 || i >= static_cast<int>(sizes.size())) return;
    if (!cam->setFrameSize(sizes[static_cast<std::size_t>(i)]))
        t.ports.op.message(u"この画像サイズには設定できませんでした。"_s, Operator::Icon::Warning);
    // The label is read back from the camera whether or not the set succeeded, so it shows the
    // size actually in effect.
    const QSize now = cam->frameSize();
    f[VIDEOSIZE::Label2].text = now.isValid() ? sizeText(now) : QString();
}

static_assert(std::size(VIDEOQUAL::kRows) == kQualityRows);

void OpenImageQualityDialog(Tester& t) {
    if (t.st.G_CUT_F != 0) return;
    Form& f = t.ui[VIDEOQUAL::window];
    CaptureDevice* cam = t.ports.camera;
    f[VIDEOQUAL::Label1].text = deviceText(t);
    std::vector<CaptureSetting> settings;
    if (cam && cam->count() > 0) settings = cam->settings();
    // Rows count from 1 and row k shows setting k-1; rows past the device's settings are hidden,
    // so a device with 20 settings shows only its first 16.
    for (int k = 1; k <= kQualityRows; ++k) {
        const bool used = k <= static_cast<int>(settings.size());
        const VIDEOQUAL::Row& r = VIDEOQUAL::kRows[k - 1];
        Control& name = f[r.name];
        Control& bar = f[r.bar];
        Control& value = f[r.value];
        name.visible = bar.visible = value.visible = used;
        if (!used) continue;
        const CaptureSetting& s = settings[static_cast<std::size_t>(k - 1)];
        name.text = s.name;
        // Set in the model directly: showing the device's values must not
        // send them back to it.
        bar.min = s.min;
        bar.max = s.max;
        bar.value = s.value;
        value.text = QString::number(s.value);
    }
    f.shown = true;
}

void ChangeQualitySetting(Tester& t, int k) {
    CaptureDevice* cam = t.ports.camera;
    if (!cam || cam->count() == 0) return;
    Form& f = t.ui[VIDEOQUAL::window];
    const auto settings = cam->settings();
    if (k < 1 || k > static_cast<int>(settings.size())) return;
    // The bar's value goes to the setting at the same position in the list just read.
    const int v = f[VIDEOQUAL::kRows[k - 1].bar].value;
    cam->setSetting(settings[static_cast<std::size_t>(k - 1)].id, v);
    f[VIDEOQUAL::kRows[k - 1].value].text = QString::number(v);
}
