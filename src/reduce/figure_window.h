#pragma once

#include <QString>
#include <QStringList>

class Tester;
struct FigurePicture;

// The window 面精度 (form MENSEIDO): the figure of the mirror from the records
// in memory, reduced again whenever the record table changes.

// Reduces the records and shows the result: figures, zone table and plot.
// Does nothing while the window is closed.
void RefreshFigure(Tester& t);

// Label8: the probability that the mirror meets the tolerance chosen in
// Combo1, from the last figure's draws.
void showToleranceProbability(Tester& t);

// Draws the wavefront error against radius into the picture: the zones
// marked, the band of +-lambda / 8 shaded.
void DrawFigurePlot(FigurePicture& f);

// Draws the Millies-Lacroix envelope: each zone's deviation against the band
// of +-tolerance an acceptable mirror's readings may take.
void DrawEnvelopePlot(FigurePicture& f);

// The text file of the profile beside the LIST file: prefix + kiroku_no
// ("00") + "_FIG.TXT".
QString figureFilePath(const Tester& t);
// The plot with the window's text, beside it: ..._FIG.PNG.
QString figurePngPath(const Tester& t);
QStringList figureFileLines(const Tester& t);

// Command1 "テキスト出力": writes the profile file and, beside it, the plots
// with the window's text as PNG; asks before replacing either; a failure is
// shown.
bool ExportFigure(Tester& t);

// The wavelength the figure window reduces at (nm).
double figureWavelengthNm(const Tester& t);

void registerFigureEvents(Tester& t);
