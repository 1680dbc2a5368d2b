#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "history/measured_figure.h"

// The figure in the files other programs read, and a figure measured
// otherwise read back for the history's overlay. The files are UTF-8 with LF
// line ends, as those programs write them.

// The r, z text: a header of lines starting with "#" (the mirror, the date,
// the wavelength, the conics, the figures), then one line a radius: r in mm,
// the surface's height above the reference (the target conic best fitted,
// piston and focus removed) in nm. Every tenth point of the reduction's grid,
// the centre and the edge included.
QStringList rzFileLines(const MeasuredFigure& m);

// The wavefront file of the interferogram-analysis program (.wft): the
// profile revolved into a square map of `size` x `size` (at least 256), the
// pupil a circle touching the map's edges but for one pixel. Layout, one item
// a line:
//   cols
//   rows
//   the values row-major from the last row to the first, the wavefront error
//   in waves at the wavelength below, 0 outside the pupil (which the ellipse
//   line marks as no data)
//   outside ellipse xc yc r r     the pupil: centre (column, row) and radii in pixels
//   DIAM <aperture mm>
//   ROC <radius of curvature mm>
//   Lambda <wavelength nm>
//   Do Not use null
QByteArray wftFileBytes(const MeasuredFigure& m, int size = 256);

// The readings as CSV: a header row, then one reading a row; cells the
// source does not know are empty.
QStringList readingsCsvLines(const MeasuredFigure& m);

// A figure measured otherwise (an interferometer, another Foucault
// reduction): r in mm and the surface's height z in nm, two numbers a line,
// separated by blanks, a comma or a semicolon. Lines starting with "#" and
// empty lines are skipped.
struct RzProfile {
    QString name;
    std::vector<double> r_mm, z_nm;  // radii increasing
};
struct RzParse {
    RzProfile profile;
    int error_line = 0;  // 0: read without fault
    QString error;       // what is wrong there, in English
    bool ok() const { return error.isEmpty(); }
};
RzParse parseRzText(const QByteArray& bytes, const QString& name);
// The same from a file: a missing or unreadable file, one over 4 MiB, are errors.
RzParse readRzFile(const QString& path);

// A profile given at radii r as the wavefront in nm (2 z) at radius `r`,
// linear between points; NaN outside its radii.
double profileAt(const std::vector<double>& r_mm, const std::vector<double>& v, double r);
