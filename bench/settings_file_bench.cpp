#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "core/settings_file.h"

using namespace Qt::StringLiterals;

// Start-up reads about 75 keys and shutdown writes about 70: the cost of one
// such pass over a typical file, and over files far larger than any settings
// file should be.
namespace {

QByteArray typicalFile() {
    QByteArray b = "[LYRNEX]\r\nOSNM=\r\nVER=LYRNEX  Ver 2.8M7   OS:\r\n";
    for (const char* sec : {"MIRROR", "MOTOR", "DISP", "FILTER", "CCD", "AUTOG"}) {
        b += QByteArray("[") + sec + "]\r\n";
        for (int i = 0; i < 15; ++i) b += "KEY" + QByteArray::number(i) + "= 123\r\n";
    }
    return b;
}

void readAndWrite(const QByteArray& bytes) {
    SettingsFile f = SettingsFile::fromBytes(bytes);
    const QString sections[] = {u"MIRROR"_s, u"MOTOR"_s, u"AUTOG"_s};
    for (int i = 0; i < 75; ++i) {
        benchmark::DoNotOptimize(f.readInt(sections[i % 3], u"KEY%1"_s.arg(i % 20), 0));
    }
    for (int i = 0; i < 70; ++i) {
        f.writeText(sections[i % 3], u"KEY%1"_s.arg(i % 20), u" 5"_s);
    }
    benchmark::DoNotOptimize(f.toBytes());
}

void BM_SettingsTypicalFile(benchmark::State& state) {
    const QByteArray bytes = typicalFile();
    for (auto _ : state) readAndWrite(bytes);
}
BENCHMARK(BM_SettingsTypicalFile);

void BM_SettingsFourMegabytesOfKeys(benchmark::State& state) {
    QByteArray bytes = typicalFile();
    while (bytes.size() < (4 << 20)) bytes += "[OTHER]\r\nsomething=else\r\n";
    for (auto _ : state) readAndWrite(bytes);
}
BENCHMARK(BM_SettingsFourMegabytesOfKeys)->Unit(benchmark::kMillisecond);

}  // namespace
