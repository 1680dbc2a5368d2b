#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench_ports.h"
#include "core/operator.h"
#include "core/tester.h"
#include "core/windows/main_window.h"
#include "export/sixtests_blocks.h"
#include "export/workbook.h"
#include "platform/clock.h"
#include "platform/ole2_container.h"

using namespace Qt::StringLiterals;

namespace {

// A full table of 160 records, as after a long manual session, on a 150 mm
// mirror of focal length 1200.
void fill(Tester& t) {
    t.st.M_R2 = 150;
    t.st.FL = 1200;
    t.st.M_R_P = 150;
    t.st.max_zone = 144;
    t.st.PARAB = 10000000;
    for (int i = 1; i <= RecordTable::kSlots; ++i) {
        MeasurementRecord& r = t.st.records[i];
        r = {static_cast<std::int16_t>(i),
             static_cast<std::int16_t>(145 - i * 0.9),
             100.0 - i * 0.6,
             75.0 - i * 0.45,
             0.5,
             -0.01 * i,
             80.0 + i / 3.0,
             79.5,
             80.25,
             0.75};
    }
    t.st.records.n_kiroku = RecordTable::kSlots;
}

// SAVE_ZONE as the operator runs it: the folder check, the question, the
// workbook built in memory and written to disk through to the platter.
void BM_SaveZone160Records(benchmark::State& state) {
    QTemporaryDir dir;
    BenchPorts bench;  // answers Yes: every run replaces the workbook of the last
    Tester t(bench.ports());
    fill(t);
    t.ui[MainWindow::Text1].text = dir.filePath(u"M"_s);
    for (auto _ : state)
        if (!SAVE_ZONE_Click(t)) state.SkipWithError("the workbook was not written");
}
BENCHMARK(BM_SaveZone160Records)->Unit(benchmark::kMillisecond);

// The same without the disk: the cells, the BIFF8 stream and the container.
void BM_Workbook160RecordsInMemory(benchmark::State& state) {
    BenchPorts bench;
    Tester t(bench.ports());
    fill(t);
    SystemClock clock;
    for (auto _ : state) {
        const QByteArray stream = biff8WorkbookStream(zoneWorkbookSheet(exportData(t), clock));
        benchmark::DoNotOptimize(ole2Container(
            "Workbook",
            std::string_view(stream.constData(), static_cast<std::size_t>(stream.size()))));
    }
}
BENCHMARK(BM_Workbook160RecordsInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
