#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>

#include "app/registry.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "support/fakes.h"

// Every handler, a program folder and a data folder of their own, the
// data-file prefix data/M and measurement number 7, on a 150 mm mirror of
// focal length 1200 (a paraboloid) with a 30 mm obstruction.
struct SessionRig : ::testing::Test {
    QTemporaryDir dir;
    FakePorts p;
    Tester t{p.ports()};

    SessionRig() {
        using namespace Qt::StringLiterals;
        registerAllEvents(t);
        p.clock.wall = QDateTime(QDate(2026, 12, 13), QTime(19, 30, 5), Qt::UTC);
        t.st.program_folder = dir.filePath(u"prog"_s);
        QDir().mkpath(t.st.program_folder);
        QDir().mkpath(dir.filePath(u"data"_s));
        t.ui[MainWindow::Text1].text = dir.filePath(u"data/M"_s);
        t.st.kiroku_no = 7;
        t.st.M_R2 = 150;
        t.st.FL = 1200;
        t.st.M_R_P = 150;
        t.st.max_zone = 144;
        t.st.PARAB = 10000000;
        t.st.obstruction_mm = 30;
    }

    QString dataPath(const QString& name) const {
        return dir.filePath(QStringLiteral("data/") + name);
    }

    // Three passes over six zones of a paraboloid with a turned-down edge,
    // read with noise, at times a few seconds apart: knife positions that no
    // short decimal holds.
    void fillRecords(int passes = 3) {
        RecordTable& table = t.st.records;
        table = RecordTable{};
        const double zones[] = {72.0, 64.3, 55.1, 44.9, 32.4, 15.7};
        int n = 0;
        for (int pass = 1; pass <= passes; ++pass) {
            for (int z = 0; z < 6; ++z) {
                MeasurementRecord& r = table[++n];
                const double h = zones[z];
                r.zone_no = static_cast<std::int16_t>(z + 1);
                r.zone_pix = static_cast<std::int16_t>(std::lround(h * 2));
                r.zone_pct = h / 75 * 100;
                r.zone_mm = h;
                r.knife_x = 0.1 * z + 1.0 / 3;
                const double edge = h > 68 ? 0.004 * (h - 68) : 0;
                r.knife_y = (h * h - 72.0 * 72.0) / 2400 + edge +
                            0.0013 * std::sin(7.1 * n + pass) + 1e-9 / 3;
                r.knife_y_se = 0.0007 + 1e-5 * z;
                r.lum_centre = 80 + 0.1 * n;
                r.lum_left = 77.3 + z;
                r.lum_right = 78.1 - z / 7.0;
                r.lum_diff = r.lum_right - r.lum_left;
                r.set = static_cast<std::int16_t>(pass);
                r.time_ms = 1000000 + 4321LL * n;
                r.rejected = n == 9;
            }
        }
        table.n_kiroku = static_cast<std::int16_t>(n);
    }
};
