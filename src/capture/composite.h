#pragma once

class Tester;

// The frame composite: the grey levels of cmp_m consecutive frames added up
// pixel by pixel and their mean shown as a still picture in compgf, once
// (cmp_k = 1, single) or over and over (cmp_k = 0, continuous).

// One frame added to the composite under way; every cmp_m frames the mean is
// completed, kept in cmp_last and painted into compgf. A frame count below 1
// (only a hand-edited settings file gives one) completes at every frame.
void CompositeStep(Tester& t);

// The zone analysis's share: the step runs while the composite is on, in
// single mode only until its composite is complete.
void CompositeTick(Tester& t);

// Paints the last completed composite into compgf's picture.
void PaintComposite(Tester& t);

// Menu command "画像ｺﾝﾎﾟｼﾞｯﾄon/off": pauses the composite, or switches it on
// (a new composite is awaited) and shows compgf.
void CMPO_ONNOFF_Click(Tester& t);

// The smooth dialog "平均化": opening fills it from gc_n, dot_s and cmp_k; the
// option buttons set the kind at once; "設定" takes the frame count and the
// averaging level.
void OpenSmoothDialog(Tester& t);
void SmoothKind(Tester& t, int kind);
void SmoothSet(Tester& t);

// Messages of "設定" for numbers it cannot take.
extern const char* const kCompositeCountRefused;
extern const char* const kAveragingLevelRefused;

// Captions and fixed texts of compgf and smooth, and every handler of the composite.
void registerCompositeEvents(Tester& t);
