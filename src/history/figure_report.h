#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

class QPainter;

#include "history/measured_figure.h"

// The one-page report of a measurement (PDF, A4): the mirror and the date, the
// maker's note, the wavefront plot with its band of +-lambda / 8, P-V, RMS,
// Strehl ratio and conic with their 95 % intervals, the zone table and the
// shadowgram of the first zone. Drawing text needs the application's fonts:
// a QGuiApplication must exist.

// The report's bytes; `shadowgram` is drawn as given (null: a box saying
// there is none).
QByteArray figureReportPdf(const MeasuredFigure& m, const QImage& shadowgram);

// The page drawn on any device of kReportDpi dots an inch (the PDF's), `size`
// the printable area in dots.
inline constexpr int kReportDpi = 300;
void drawFigureReport(QPainter& p, const QSizeF& size, const MeasuredFigure& m,
                      const QImage& shadowgram);

// The first zone's shadowgram saved beside a measurement: of the grey
// bitmaps named `<stem>_….bmp` or `<stem>.bmp` in `folder`, the one written
// first (the automatic run saves a zone's image as it records it, outermost
// first). Empty when there is none.
QString firstZoneImagePath(const QString& folder, const QString& stem);

// The image the report shows: the file `m.image_path` when it opens, else
// `fallback` (the current frame in the window; none on the command line).
QImage reportShadowgram(const MeasuredFigure& m, const QImage& fallback = {});
