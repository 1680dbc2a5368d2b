#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>

#include "app/registry.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "session/session_file.h"
#include "support/fakes.h"

// Every handler, a program folder and a data folder of their own, the
// data-file prefix data/M, a 150 mm f/8 paraboloid; sessions of it written
// into the data folder.
struct HistoryRigBase : ::testing::Test {
    QTemporaryDir dir;
    FakePorts p;
    Tester t{p.ports()};

    HistoryRigBase() {
        using namespace Qt::StringLiterals;
        registerAllEvents(t);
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
    }

    QString dataPath(const QString& name) const {
        return dir.filePath(QStringLiteral("data/") + name);
    }

    // `passes` passes over six zones of a paraboloid with a turned-down edge,
    // read with noise, a few seconds apart.
    void fillRecords(int passes) {
        RecordTable& table = t.st.records;
        table = RecordTable{};
        const double zones[] = {72.0, 64.3, 55.1, 44.9, 32.4, 15.7};
        int n = 0;
        for (int pass = 1; pass <= passes; ++pass) {
            for (int z = 0; z < 6; ++z) {
                MeasurementRecord& r = table[++n];
                const double h = zones[z];
                r.zone_no = static_cast<std::int16_t>(z + 1);
                r.zone_mm = h;
                const double edge = h > 68 ? 0.004 * (h - 68) : 0;
                r.knife_y = (h * h - 72.0 * 72.0) / 2400 + edge + 0.0013 * std::sin(7.1 * n + pass);
                r.set = static_cast<std::int16_t>(pass);
                r.time_ms = 1000000 + 4321LL * n;
            }
        }
        table.n_kiroku = static_cast<std::int16_t>(n);
    }

    // A session of `passes` passes written on `when` as data/<name>.
    Session writeSessionFile(const QString& name, int passes, const QDateTime& when, int number,
                             const QString& note = {}) {
        fillRecords(passes);
        Session s = sessionFromTester(t);
        s.written = when;
        s.measurement_no = number;
        s.note = note;
        QString why;
        EXPECT_TRUE(writeSession(dataPath(name), s, &why)) << why.toStdString();
        return s;
    }
};
