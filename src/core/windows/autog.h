#pragma once

#include "core/control_id.h"

// AUTOG "自動測定": the automatic measurement's settings, start buttons, sound
// tests, the run's stop (Command8) and progress (ProgressBar1, Label16), and
// the precision null (Check3) with its readings per side, spacing and sets, and
// the settle time after a move (Label20, Text14), the passes over the zones
// (Label21, Text15) and what the passes showed (Label22); the sweep 全径スキャン
// (Command30) with its step (Text30), and the mirror's rotation in its cell for
// the next measurement (Text31); the maker's note of the work since the last
// test (Text32), which every session file carries until it is changed.
// clang-format off
#define LYRNEX_AUTOG_CONTROLS(X) \
    X(Label1, LevelsCaption) X(Label2, LevelsUnit) X(Label5, Level1Caption) \
    X(Label6, Level2Caption) X(Label7, Level3Caption) X(Text1, Level1) X(Text2, Level2) \
    X(Text3, Level3) X(Label8, LevelsRule) X(Label13, XStepCaption) X(Label14, XStepUnit) \
    X(Text6, XStep) X(Label9, ToleranceCaption) X(Text4, Tolerance) X(Label11, SamplesCaption) \
    X(Text5, Samples) X(Label15, StartDelayCaption) X(Text7, StartDelay) X(Frame1, SoundGroup) \
    X(Check1, Buzzer) X(Check2, Sound) X(Text8, SoundFolder) X(Label3, StartSoundCaption) \
    X(Text9, StartSound) X(Label4, EndSoundCaption) X(Text10, EndSound) \
    X(Command6, TestStartSound) X(Command7, TestEndSound) X(Label10, ReadingCount) \
    X(ProgressBar1, Progress) X(Label16, ProgressText) X(Command1, Apply) X(Command2, Start) \
    X(Command4, StartTestMode1) X(Command5, StartTestMode2) X(Command8, Stop) X(Command3, Close) \
    X(Check3, PreciseNull) X(Label17, PreciseSideCaption) X(Text11, PreciseSide) \
    X(Label18, PrecisePitchCaption) X(Text12, PrecisePitch) X(Label19, PreciseSetsCaption) \
    X(Text13, PreciseSets) X(Label20, SettleCaption) X(Text14, Settle) \
    X(Command30, Scan) X(Label30, ScanStepCaption) X(Text30, ScanStep) \
    X(Label31, RotationCaption) X(Text31, Rotation) \
    X(Label21, SetsCaption) X(Text15, Sets) X(Label22, SetsResult) \
    X(Label32, NoteCaption) X(Text32, Note)
// clang-format on

LYRNEX_WINDOW(AUTOG, LYRNEX_AUTOG_CONTROLS)
