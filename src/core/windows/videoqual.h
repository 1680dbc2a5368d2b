/*
 * Declares the VIDEOQUAL window's controls through LYRNEX_WINDOW: a device label, sixteen rows
 * each of a name, a scroll bar and a value, and a Close button. kRows groups each row's three
 * control ids so that code can walk the rows by index rather than name each control.
 */
#pragma once

#include "core/control_id.h"

// VIDEOQUAL "CCD画質調整": one row per camera setting (name, scroll bar, value).
// clang-format off
#define LYRNEX_VIDEOQUAL_CONTROLS(X) \
    X(Label1, Device) X(Name1) X(Ctl1) X(Val1) X(Name2) X(Ctl2) X(Val2) X(Name3) X(Ctl3) X(Val3) \
    X(Name4) X(Ctl4) X(Val4) X(Name5) X(Ctl5) X(Val5) X(Name6) X(Ctl6) X(Val6) X(Name7) X(Ctl7) \
    X(Val7) X(Name8) X(Ctl8) X(Val8) X(Name9) X(Ctl9) X(Val9) X(Name10) X(Ctl10) X(Val10) \
    X(Name11) X(Ctl11) X(Val11) X(Name12) X(Ctl12) X(Val12) X(Name13) X(Ctl13) X(Val13) \
    X(Name14) X(Ctl14) X(Val14) X(Name15) X(Ctl15) X(Val15) X(Name16) X(Ctl16) X(Val16) \
    X(Command1, Close)
// clang-format on

LYRNEX_WINDOW(VIDEOQUAL, LYRNEX_VIDEOQUAL_CONTROLS)

namespace VIDEOQUAL {
// The rows, kRows[0] being row 1.
struct Row {
    ControlId name, bar, value;
};
// Sixteen entries in row order, so kRows[i] holds the controls of row i + 1.
inline constexpr Row kRows[] = {
    {Name1, Ctl1, Val1},    {Name2, Ctl2, Val2},    {Name3, Ctl3, Val3},    {Name4, Ctl4, Val4},
    {Name5, Ctl5, Val5},    {Name6, Ctl6, Val6},    {Name7, Ctl7, Val7},    {Name8, Ctl8, Val8},
    {Name9, Ctl9, Val9},    {Name10, Ctl10, Val10}, {Name11, Ctl11, Val11}, {Name12, Ctl12, Val12},
    {Name13, Ctl13, Val13}, {Name14, Ctl14, Val14}, {Name15, Ctl15, Val15}, {Name16, Ctl16, Val16},
};
}  // namespace VIDEOQUAL
