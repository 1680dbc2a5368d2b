#pragma once

#include <QString>
#include <QStringList>

class Tester;
struct FigurePicture;
struct SessionState;

// The report of the figure window 面精度, beside the LIST file: prefix +
// kiroku_no ("00") + "_REPORT.PDF".
QString figureReportPath(const Tester& t);

// Writes the report of the window's last figure there (asking before it
// replaces a file) and says where in the window; a failure is shown.
// While a reopened session is shown, the report takes its name, date and
// note, and the first zone's image beside it.
bool writeFigureReport(Tester& t, const FigurePicture& figure, const SessionState& session);

// The exchange files of the window's last figure beside the LIST file:
// prefix + kiroku_no ("00") + ".wft", "_rz.txt" and "_records.csv" (the
// records in memory); asks before replacing each, says where in the window.
QStringList exchangeFilePaths(const Tester& t);
bool writeExchangeFiles(Tester& t, const FigurePicture& figure, const SessionState& session);
