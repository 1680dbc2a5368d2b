#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// The number masks of every text the tester writes or shows: "0", "00", "000"
// (integers padded with zeros), "0.0" ... "0.000000" and "000.00" (fixed
// decimals). The value is rounded to the nearest, a half away from zero, on
// its decimal form (so 0.125 gives "0.13" whatever its binary form); a negative
// value gets a leading minus sign, also in front of zeros it rounds to; the
// decimal point is ".".
QString fmt(double value, const char* mask);

// "yyyy/mm/dd" and "hh:nn:ss".
QString fmtDate(const QDate& d);
QString fmtTime(const QTime& t);

// Rounding to the nearest integer with a half going to the even neighbour, as
// every conversion of a position or a marker to whole pulses or pixels does.
std::int64_t roundHalfEven(double v);
