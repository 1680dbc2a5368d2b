#pragma once

#include <QByteArray>
#include <QString>

// Text files of the tester (settings, LIST, sixtests inputs, logs) are in code
// page 932 with CR LF line ends, whatever the locale.
namespace cp932 {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// Joins lines with CR LF after each and encodes them.
QByteArray encodeLines(const QStringList& lines);

}  // namespace cp932
