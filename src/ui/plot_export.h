#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;
class Tester;

// A plot of the windows as a picture file: the plot as the window shows it,
// a title naming the mirror and the time, and the captions of its axes.
struct PlotSheet {
    QString title;
    QString xAxis;  // under the plot, with its unit
    QString yAxis;  // up the left side, with its unit
    QImage plot;
};

enum class PlotFormat { Png, Svg };

// Writes the sheet: a PNG at `scale` times the plot's size, or an SVG whose
// texts stay text. Returns the reason when the file could not be written.
QString writePlotSheet(const PlotSheet& sheet, const QString& path, PlotFormat format,
                       int scale = 2);

// "<what>  鏡 φ200.0 mm  f 1000.0 mm (F5.0)  2026-12-13 19:50:00"
QString plotTitle(const Tester& t, const QString& what);

// Where a plot is saved: the data folder when it exists, else the program
// folder; the name tells the plot and the time, and takes the next free
// number rather than replace a file.
QString plotFilePath(const Tester& t, const QString& tag, PlotFormat format);

// Gives `view` a context menu "PNG で保存" / "SVG で保存": each saves the sheet
// `make` gives (to plotFilePath) and tells the operator where it wrote.
void addPlotSaving(Tester& t, QWidget* view, const QString& tag, std::function<PlotSheet()> make);

// The save itself, as the context menu does it; returns the path written
// (empty when nothing was).
QString savePlot(Tester& t, const QString& tag, const PlotSheet& sheet, PlotFormat format);
