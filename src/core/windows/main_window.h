#pragma once

#include "core/control_id.h"

// The main window: menu commands, read-outs, boxes, the jog column and the
// mirror scroll bars. Menus that only open a drop-down are not controls.
// clang-format off
#define LYRNEX_MAINWINDOW_CONTROLS(X)                                                        \
    /* menu 設定 */                                                                          \
    X(MOTERZ) X(CAPSIZE) X(IMAGE__AJST) X(MOT_MINMAX) X(MOT_ACCEL) X(M_ZONE) X(smoothing)   \
    X(BACKLH) X(AUTOEX)                                                                      \
    /* menu 表示更新 */                                                                      \
    X(rifratef) X(CCD_IN) X(CLIP_BORD) X(RF_graph) X(border) X(ZONE2) X(IMG_CUT_S)          \
    /* menu 表示 */                                                                          \
    X(ZONE_DISPAA) X(XYMENU) X(CMOIMG_OUT) X(zone_diff) X(WORK_INF_DISP) X(IMG_D_XY)        \
    X(IMGSET)                                                                                \
    /* menu テスター通信 */                                                                  \
    X(com_open_man) X(test_mode_chg) X(CMDSEND_EX)                                           \
    /* menu データ保存 */                                                                    \
    X(SAVE_ZONE) X(SAVE_LIST) X(sixtests_go) X(MENSEIDO) X(sixtests_cng) X(IMAGE)            \
    X(save_cmpimg)                                                                           \
    /* menu-bar commands */                                                                  \
    X(CMPO_ONNOFF) X(CCD_AJ) X(END_PGM)                                                      \
    /* top row */                                                                            \
    X(Label16) X(Text3) X(Label24) X(Text2) X(Label19) X(Text4) X(Text1) X(Combo1)          \
    X(Label25) X(Label26) X(Label27)                                                         \
    /* image and mirror scroll bars */                                                       \
    X(Picture1) X(Label5) X(Ymirr) X(Label1) X(Label2) X(Label4) X(band) X(Xmirr) X(Rad)    \
    X(Label9) X(Label20) X(Label34) X(Label3) X(Label15)                                     \
    /* zone read-outs */                                                                     \
    X(Label37) X(Label36) X(Label21) X(Label22) X(Label35) X(Label11) X(Label39) X(Label12) \
    X(Label10) X(Label40) X(Label32) X(Label28) X(Label30) X(Label31) X(Label29) X(Label47) \
    X(Label48) X(Label38) X(Label6) X(Label23) X(Label13) X(Label14)                         \
    /* record buttons */                                                                     \
    X(KIROKU) X(KIROKU_CAN) X(KIROKU_RES) X(zone_out) X(zone_in) X(kidog) X(stop) X(MAN)    \
    X(BTN88) X(Label33)                                                                      \
    /* switches */                                                                           \
    X(Check1) X(Check2) X(Text10) X(Check3) X(Text9)                                         \
    /* jog column */                                                                         \
    X(Label7) X(Label8) X(XP1P) X(XP10) X(XP01) X(XP001) X(XM001) X(XM01) X(XM10) X(XM1P)   \
    X(YP1P) X(YP10) X(YP01) X(YP001) X(YM001) X(YM01) X(YM10) X(YM1P) X(Label18) X(Label17) \
    X(Zero_Rtn_X) X(Zero_Rtn_Y) X(G_RES) X(Label45)                                          \
    /* step-out check */                                                                     \
    X(Command1) X(Text5) X(Text6) X(Text7) X(Text8)                                          \
    /* timers */                                                                             \
    X(Timer1) X(Timer2) X(Timer3)
// clang-format on

LYRNEX_WINDOW(MainWindow, LYRNEX_MAINWINDOW_CONTROLS)
