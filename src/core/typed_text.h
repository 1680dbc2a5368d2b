#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Text typed into the number boxes of the tester, read in one of two ways.

// The whole number a text box holds (blanks around it allowed, optionally
// signed); nothing when the text is empty or holds anything else. Very long
// runs of digits saturate.
std::optional<std::int64_t> wholeNumber(const QString& text);

// The same, within [lo, hi]; nothing for anything else.
std::optional<std::int32_t> wholeNumberIn(const QString& text, std::int32_t lo, std::int32_t hi);

// An entry as a message quotes it: at most `max` characters, then "…", so that
// a box full of text cannot make a message wider than the screen; control
// characters (line breaks, tabs) show as their pictures (␊, ␉), so that the
// message keeps its lines.
QString quotedEntry(const QString& text, int max = 32);

// Whether the text holds a control character (below U+0020, or DEL): a line
// break, a tab, an escape.
bool hasControlCharacter(const QString& text);

// Numbers typed into the boxes of the frame dialogs: the leading number of the
// text, blanks anywhere skipped, 0 when the text starts with no number
// ("12abc" is 12, "abc" is 0, " 1 5" is 15, "-2.5e1" is -25; "1e999" is infinite).
double leadingNumber(const QString& text);

// The leading number of the text as above; nothing when the text starts with
// no number at all ("abc", "nan", an empty box).
std::optional<double> leadingNumberIfAny(const QString& text);

// The leading number rounded to the nearest integer (halves to the even
// neighbour); empty when the result falls outside lo ... hi.
std::optional<std::int64_t> typedInteger(const QString& text, std::int64_t lo, std::int64_t hi);
