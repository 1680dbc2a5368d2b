// Feeds arbitrary bytes to the settings reader as LYRNEX.ini. Beyond not
// crashing, it checks that writing the file back changes nothing that is read
// from it, and that what is written reads back.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "core/settings_file.h"

using namespace Qt::StringLiterals;

namespace {

const char* const kSections[] = {"EXEC MODE", "MIRROR", "AUTOG", "PORTS"};
const char* const kKeys[] = {"test_mode", "MIRROR_X", "EXCEL SHEET", "COM1", "a"};

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SettingsFile f = SettingsFile::fromBytes(bytes);
    const SettingsFile again = SettingsFile::fromBytes(f.toBytes());
    for (const char* s : kSections) {
        const QString sec = QString::fromLatin1(s);
        for (const char* k : kKeys) {
            const QString key = QString::fromLatin1(k);
            check(f.value(sec, key) == again.value(sec, key));
            check(f.readInt(sec, key, -1) == again.readInt(sec, key, -1));
            check(f.readText(sec, key, {}, 4).size() <= 4);
        }
    }
    int n = 0;
    for (const char* s : kSections) {
        for (const char* k : kKeys) {
            f.writeText(QString::fromLatin1(s), QString::fromLatin1(k), u" %1"_s.arg(++n));
        }
    }
    const SettingsFile written = SettingsFile::fromBytes(f.toBytes());
    n = 0;
    for (const char* s : kSections) {
        for (const char* k : kKeys) {
            check(written.readInt(QString::fromLatin1(s), QString::fromLatin1(k), -1) == ++n);
        }
    }
    return 0;
}
