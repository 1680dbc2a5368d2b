#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Numbers typed into the boxes of the frame dialogs: the leading number of the
// text, blanks anywhere skipped, 0 when the text starts with no number
// ("12abc" is 12, "abc" is 0, " 1 5" is 15, "-2.5e1" is -25; "1e999" is infinite).
double leadingNumber(const QString& text);

// The leading number rounded to the nearest integer (halves to the even
// neighbour); empty when the result falls outside lo ... hi.
std::optional<std::int64_t> typedInteger(const QString& text, std::int64_t lo, std::int64_t hi);
