#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include "app/registry.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "support/fakes.h"

// Every handler, a program folder and a data folder of their own, the clock at
// 2024-03-09 21:07:45, the data-file prefix data/M and record number 3, on a
// 150 mm mirror of focal length 1200 whose zone 1 lies at r1 = 72 mm
// (75 x 144 / 150), so Z1 = 72^2 / 4800 = 1.08.
struct ExportRig : ::testing::Test {
    QTemporaryDir dir;
    FakePorts p;
    Tester t{p.ports()};

    ExportRig() {
        using namespace Qt::StringLiterals;
        registerAllEvents(t);
        p.clock.wall = QDateTime(QDate(2024, 3, 9), QTime(21, 7, 45));
        t.st.program_folder = dir.filePath(u"prog"_s);
        QDir().mkpath(t.st.program_folder);
        QDir().mkpath(dir.filePath(u"data"_s));
        t.ui[MainWindow::Text1].text = dir.filePath(u"data/M"_s);
        t.st.kiroku_no = 3;
        t.st.M_R2 = 150;
        t.st.FL = 1200;
        t.st.M_R_P = 150;
        t.st.max_zone = 144;
        t.st.PARAB = 10000000;
    }
};
