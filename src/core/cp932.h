#pragma once

#include <QByteArray>
#include <QString>

// Text files of the tester (settings, LIST, sixtests inputs, logs) are in code
// page 932 with CR LF line ends, whatever the locale.
namespace cp932 {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// True when every character of `text` has a code in code page 932, so that
// the text comes back as it was from a file written with encode().
bool canEncode(const QString& text);

// Joins lines with CR LF after each and encodes them.
QByteArray encodeLines(const QStringList& lines);

}  // namespace cp932
