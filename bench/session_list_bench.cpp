#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>

#include "bench_ports.h"
#include "core/tester.h"
#include "history/session_history.h"
#include "session/session_file.h"

// The history window lists every session of the data folder: 100 sessions
// of a full measurement (14 zones read in three passes, the figure with its
// intervals and its profile) must list in well under 0.5 s, read cold; listed
// again, only the files that changed are read.

namespace {

struct Folder {
    QTemporaryDir dir;
    Folder() {
        BenchPorts ports;
        Tester t(ports.ports());
        t.st.M_R2 = 200;
        t.st.FL = 1000;
        t.st.M_R_P = 150;
        t.st.max_zone = 140;
        t.st.PARAB = 10000000;
        RecordTable& table = t.st.records;
        int n = 0;
        for (int pass = 1; pass <= 3; ++pass)
            for (int zone = 1; zone <= 14; ++zone) {
                MeasurementRecord& r = table[++n];
                const double h = 100.0 * (150 - 10 * zone) / 150;
                r.zone_no = static_cast<std::int16_t>(zone);
                r.zone_mm = h;
                r.knife_y = 0.95 * h * h / 4000 + 0.001 * std::sin(3.7 * n);
                r.set = static_cast<std::int16_t>(pass);
                r.time_ms = 1000000 + 5000LL * n;
            }
        table.n_kiroku = static_cast<std::int16_t>(n);
        Session s = sessionFromTester(t);
        for (int i = 1; i <= 100; ++i) {
            s.measurement_no = i;
            s.written = QDateTime(QDate(2026, 1, 1), QTime(20, 0), Qt::UTC).addDays(i);
            writeSession(
                QDir(dir.path())
                    .filePath(QStringLiteral("M%1.lyrnex.json").arg(i, 3, 10, QLatin1Char('0'))),
                s);
        }
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

}  // namespace

static void BM_ListSessionsCold(benchmark::State& state) {
    const QString path = folder().dir.path();
    for (auto _ : state) {
        const auto list = listSessions(path);
        if (list.size() != 100 || !list.front().ok()) state.SkipWithError("not 100 sessions");
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_ListSessionsCold)->Unit(benchmark::kMillisecond);

static void BM_ListSessionsCached(benchmark::State& state) {
    const QString path = folder().dir.path();
    SessionCache cache;
    listSessions(path, &cache);
    for (auto _ : state) {
        const auto list = listSessions(path, &cache);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_ListSessionsCached)->Unit(benchmark::kMillisecond);
