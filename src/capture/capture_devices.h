#pragma once

class Tester;

// Fills Combo1 with the capture devices ("No Devices" when there is none),
// selects dev_idx when that device exists (else the first entry) and hands
// the camera the preview rate pv_rate.
void ListCaptureDevices(Tester& t);

// Combo1's selection: the camera takes the entry's index and dev_idx becomes
// the index the camera reports back.
void SelectCaptureDevice(Tester& t);

// The camera's own dialogs, as windows of the program: VIDEOSIZE lists the
// frame sizes the device offers, VIDEOQUAL its settings as live scroll bars.
inline constexpr int kQualityRows = 16;
void OpenImageSizeDialog(Tester& t);
void ApplyImageSize(Tester& t);
void OpenImageQualityDialog(Tester& t);
void ChangeQualitySetting(Tester& t, int row);  // row 1 ... kQualityRows
