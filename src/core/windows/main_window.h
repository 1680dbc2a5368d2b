#pragma once

#include "core/control_id.h"

// The main window: menu commands, read-outs, boxes, the jog column and the
// mirror scroll bars. Menus that only open a drop-down are not controls.
// clang-format off
#define LYRNEX_MAINWINDOW_CONTROLS(X) \
    /* menu 設定 */ \
    X(MOTERZ, MotorSettingsMenu) X(CAPSIZE, CameraSizeMenu) X(IMAGE__AJST, CameraQualityMenu) \
    X(MOT_MINMAX, MotorSpeedsMenu) X(MOT_ACCEL, MotorAccelMenu) X(M_ZONE, ZoneSettingsMenu) \
    X(smoothing, CompositeSettingsMenu) X(BACKLH, BacklashMenu) X(AUTOEX, AutoMeasureMenu) \
    /* menu 表示更新 */ \
    X(rifratef, FrameIntervalMenu) X(CCD_IN, CameraOnOff) X(CLIP_BORD, ClipboardOnOff) \
    X(RF_graph, FrameTimerOnOff) X(border, BorderOnOff) X(ZONE2, GraphZoneMarksOnOff) \
    X(IMG_CUT_S, ScreenGrabOnOff) \
    /* menu 表示 */ \
    X(ZONE_DISPAA, RecordListMenu) X(XYMENU, XyWindowOnOff) X(CMOIMG_OUT, CompositeWindowMenu) \
    X(zone_diff, ZoneDiffChartOnOff) X(WORK_INF_DISP, InternalDataOnOff) \
    X(IMG_D_XY, PositionStampMenu) X(IMGSET, GrabPositionMenu) X(RIREKI_DISP, HistoryMenu) \
    /* menu テスター通信 */ \
    X(com_open_man, OpenPortMenu) X(test_mode_chg, LinkOnOff) X(CMDSEND_EX, FreeCommandMenu) \
    /* menu データ保存 */ \
    X(SAVE_ZONE, SaveWorkbookMenu) X(SAVE_LIST, SaveListMenu) X(sixtests_go, RunSixtestsMenu) \
    X(MENSEIDO, FigureMenu) X(sixtests_cng, SixtestsKindMenu) X(IMAGE, SaveImageMenu) \
    X(save_cmpimg, SaveCompositeMenu) X(OPEN_SESSION, OpenSessionMenu) \
    X(CLOSE_SESSION, CloseSessionMenu) \
    /* menu-bar commands */ \
    X(CMPO_ONNOFF, CompositeOnOff) X(CCD_AJ, CameraDialogMenu) X(END_PGM, QuitMenu) \
    /* menu シミュレータ */ \
    X(SIM_ROT, SimulatorRotationMenu) \
    /* top row */ \
    X(Label16, RecordNoCaption) X(Text3, RecordNo) X(Label24, ImageNoCaption) X(Text2, ImageNo) \
    X(Label19, ImageKindCaption) X(Text4, ImageKind) X(Text1, DataFilePrefix) X(Combo1, CaptureDevices) \
    X(Label25, CameraState) X(Label26, ClipboardState) X(Label27, PortState) \
    /* image and mirror scroll bars */ \
    X(Picture1, Image) X(Label5, MirrorYCaption) X(Ymirr, MirrorY) X(Label1, ZoneRadiusCaption) \
    X(Label2, MirrorXCaption) X(Label4, MirrorRadiusCaption) X(band, ZoneRadius) \
    X(Xmirr, MirrorX) X(Rad, MirrorRadius) X(Label9, ZoneRadiusPix) \
    X(Label20, ZoneRadiusPercent) X(Label34, ZoneRadiusMm) X(Label3, MirrorRadiusPix) \
    X(Label15, ZoneStatus) \
    /* zone read-outs */ \
    X(Label37, RawColumnCaption) X(Label36, FilteredColumnCaption) X(Label21, LeftRowCaption) \
    X(Label22, DiffRowCaption) X(Label35, RightRowCaption) X(Label11, LeftBrighter) \
    X(Label39, LeftLum) X(Label12, LumDiff) X(Label10, RightBrighter) X(Label40, RightLum) \
    X(Label32, FilteredLeftBrighter) X(Label28, FilteredLeftLum) X(Label30, FilteredLumDiff) \
    X(Label31, FilteredRightBrighter) X(Label29, FilteredRightLum) X(Label47, GoSign) \
    X(Label48, FilteredGoSign) X(Label38, ProfileSpread) X(Label6, CentreLumDiff) \
    X(Label23, LeftSlope) X(Label13, HiddenLabel13) X(Label14, HiddenLabel14) \
    /* record buttons */ \
    X(KIROKU, Record) X(KIROKU_CAN, CancelRecord) X(KIROKU_RES, ClearRecords) \
    X(zone_out, ZoneOut) X(zone_in, ZoneIn) X(kidog, SimulatedProfile) X(stop, ReopenGraph) \
    X(MAN, Manual) X(BTN88, FrameRateMeter) X(Label33, FrameRate) \
    /* switches */ \
    X(Check1, ZoneAnalysisOn) X(Check2, GoSignOn) X(Text10, GoThreshold) X(Check3, FilterOn) \
    X(Text9, FilterCoefficient) \
    /* jog column */ \
    X(Label7, JogXCaption) X(Label8, JogYCaption) X(XP1P, JogXPlus1mm) X(XP10, JogXPlus100um) \
    X(XP01, JogXPlus10um) X(XP001, JogXPlus1um) X(XM001, JogXMinus1um) X(XM01, JogXMinus10um) \
    X(XM10, JogXMinus100um) X(XM1P, JogXMinus1mm) X(YP1P, JogYPlus1mm) X(YP10, JogYPlus100um) \
    X(YP01, JogYPlus10um) X(YP001, JogYPlus1um) X(YM001, JogYMinus1um) X(YM01, JogYMinus10um) \
    X(YM10, JogYMinus100um) X(YM1P, JogYMinus1mm) X(Label18, KnifeX) X(Label17, KnifeY) \
    X(Zero_Rtn_X, ReturnX) X(Zero_Rtn_Y, ReturnY) X(G_RES, ResetOrigin) \
    X(Label45, OneDirectionNote) \
    /* step-out check */ \
    X(Command1, StepOutCheck) X(Text5, StepOutDirection) X(Text6, StepOutAmount) \
    X(Text7, StepOutRepeats) X(Text8, StepOutInterval) \
    /* timers */ \
    X(Timer1, FrameTimer) X(Timer2, RateMeterTimer) X(Timer3, StepOutTimer)
// clang-format on

LYRNEX_WINDOW(MainWindow, LYRNEX_MAINWINDOW_CONTROLS)
