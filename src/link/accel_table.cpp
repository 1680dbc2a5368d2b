#include "link/accel_table.h"

#include "core/numfmt.h"
#include "core/typed_text.h"
#include "link/config_texts.h"

using namespace Qt::StringLiterals;

namespace {

// The X offset reaches the controller biased by 128 as one byte register
// ("C" offset+128 "E"): an offset outside -128 ... 127 would send a sign or a
// value the register cannot hold.
constexpr int kOffsetBias = 128;
}  // namespace

AccelTable checkAccelTable(const QString& table, std::int16_t offset) {
    AccelTable a;
    a.offset = offset;
    for (int i = 1; i <= AccelTable::kMaxEntries; ++i) {
        const qsizetype sep = 4 * i - 1;  // the separator place, counted from 0
        if (sep >= table.size() || table.at(sep) == QLatin1Char(' ')) break;
        // The numeric value of the three digit places, as typed ("080", " 80").
        const auto v = typedInteger(table.mid(sep - 3, 3), -32768, 32767);
        a.T[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v.value_or(0));
        a.n = i;
    }

    if (a.n < 2) {
        a.messages << QString::fromUtf8(configtext::kTooFewEntries);
        a.error = true;
    }
    for (int i = 1; i <= a.n; ++i) {
        const int t = a.T[static_cast<std::size_t>(i)];
        if (t >= 256 || t < 15) {
            a.messages << QString::fromUtf8(configtext::kSpeedRange);
            a.error = true;
        }
        if (i > 1 && t >= a.T[static_cast<std::size_t>(i - 1)]) {
            a.messages << QString::fromUtf8(configtext::kNotDescending);
            a.error = true;
        }
        if (offset + t < 15 || offset + t > 255) {
            a.messages << QString::fromUtf8(configtext::kOffsetRange);
            a.error = true;
        }
        if (a.error) break;
    }
    if (!a.error && (offset + kOffsetBias < 0 || offset + kOffsetBias > 255)) {
        a.messages << QString::fromUtf8(configtext::kOffsetRange);
        a.error = true;
    }

    QString y, x;
    for (int i = 1; i <= a.n; ++i) {
        const int t = a.T[static_cast<std::size_t>(i)];
        y += fmt(t, "000") + QLatin1Char(' ');
        x += fmt(offset + t, "000") + QLatin1Char(' ');
    }
    const QString crlf = u"\r\n"_s;
    a.report = QString::fromUtf8(configtext::kReportCount) + QString::number(a.n) + crlf +
               QString::fromUtf8(configtext::kReportY) + y + crlf + crlf +
               QString::fromUtf8(configtext::kReportOffset) + fmt(offset, "0") + crlf +
               QString::fromUtf8(configtext::kReportX) + x;
    return a;
}
