#pragma once

#include <QPoint>
#include <QRgb>
#include <optional>

class Tester;
struct GraphPicture;

// The knife position and error graph: recorded zone nulls against the theory of
// an ideal mirror, drawn into the graph window's picture. Plotted x is 100 minus
// the zone percentage (mirror edge on the left), plotted y is in mm.

// Pixel of a plotted point under the picture's current scale, each coordinate
// rounded to the nearest integer with halves to the even neighbour; empty when
// the point cannot be placed (not a finite number, as with a focal length of 0).
std::optional<QPoint> graphPoint(const GraphPicture& g, double a, double y);

// A line between two plotted points.
void GLINE(Tester& t, double a, double y1, double b, double y2, QRgb colour);
// The same line with a filled 3 x 3 square on each end point.
void GLINEP(Tester& t, double a, double y1, double b, double y2, QRgb colour);

// The curves, under the current scale: 0 = measured knife positions and the
// theoretical curve, 1 = the error curve, 2 = all three.
void NGRAPH(Tester& t, int kind);

// Redraws the whole picture: 0 = knife positions, 1 = error graph, 2 = both.
void KnifeGraph(Tester& t, int kind);
