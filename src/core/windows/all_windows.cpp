/*
 * Gathers every window whose header is included here into one list, for code that has to go
 * through all declared windows.
 */
#include "core/windows/all_windows.h"

#include "core/windows/accel.h"
#include "core/windows/autog.h"
#include "core/windows/backl.h"
#include "core/windows/cmdsend.h"
#include "core/windows/compgf.h"
#include "core/windows/curpos.h"
#include "core/windows/data.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "core/windows/menseido.h"
#include "core/windows/minmax.h"
#include "core/windows/mirror.h"
#include "core/windows/moter.h"
#include "core/windows/rifrate.h"
#include "core/windows/rireki.h"
#include "core/windows/smooth.h"
#include "core/windows/videoqual.h"
#include "core/windows/videosize.h"
#include "core/windows/workinf.h"
#include "core/windows/xymove.h"
#include "core/windows/zonepm.h"

std::span<const WindowDecl* const> declaredWindows() {
    // A function-local static is built once, on the first call, and the span returned points into
    // it, so it stays valid for the rest of the process. Twenty-one windows, the main window
    // first.
    static const WindowDecl* const windows[] = {
        &MainWindow::window, &WORKINF::window,   &DATA::window,      &XYMOVE::window,
        &ZONEPM::window,     &compgf::window,    &MOTER::window,     &smooth::window,
        &MINMAX::window,     &MIRROR::window,    &CMDSEND::window,   &CURPOS::window,
        &ACCEL::window,      &BACKL::window,     &graph::window,     &AUTOG::window,
        &rifrate::window,    &VIDEOSIZE::window, &VIDEOQUAL::window, &MENSEIDO::window,
        &RIREKI::window,
    };
    return windows;
}
