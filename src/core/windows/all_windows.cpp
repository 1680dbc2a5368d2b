#include "core/windows/all_windows.h"

#include "core/windows/backl.h"
#include "core/windows/cmdsend.h"
#include "core/windows/curpos.h"
#include "core/windows/data.h"
#include "core/windows/graph.h"
#include "core/windows/main_window.h"
#include "core/windows/mirror.h"
#include "core/windows/moter.h"
#include "core/windows/rifrate.h"
#include "core/windows/videoqual.h"
#include "core/windows/videosize.h"
#include "core/windows/workinf.h"
#include "core/windows/xymove.h"

std::span<const WindowDecl* const> declaredWindows() {
    static const WindowDecl* const windows[] = {
        &MainWindow::window, &WORKINF::window, &DATA::window,      &XYMOVE::window,
        &MOTER::window,      &MIRROR::window,  &CMDSEND::window,   &CURPOS::window,
        &BACKL::window,      &graph::window,   &rifrate::window,   &VIDEOSIZE::window,
        &VIDEOQUAL::window,
    };
    return windows;
}
