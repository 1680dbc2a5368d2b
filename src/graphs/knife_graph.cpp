#include "graphs/knife_graph.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/numfmt.h"
#include "core/tester.h"
#include "zones/theory.h"

using namespace Qt::StringLiterals;

namespace {

const QRgb kLight = qRgb(200, 200, 200);  // grid
const QRgb kDark = qRgb(20, 20, 20);      // axes and ticks
const QRgb kRed = qRgb(220, 0, 0);        // measured knife positions
const QRgb kBlack = qRgb(0, 0, 0);        // theoretical curve, labels
const QRgb kGreen = qRgb(0, 220, 0);      // error curve
const QRgb kBlue = qRgb(0, 0, 220);       // error zero line
const QRgb kScan = qRgb(240, 150, 0);     // the newest sweep's crossings

// Label sizes of the picture: 8 and 10 points on a 96 dpi screen.
constexpr int kSmallPx = 11;
constexpr int kLargePx = 13;

// A pixel coordinate far outside the picture still draws the visible part of a
// line; beyond this the integer conversion would overflow.
constexpr double kFar = 1e6;

void ensureImage(GraphPicture& g) {
    if (!g.image.isNull()) return;
    g.image = QImage(GraphPicture::kWidth, GraphPicture::kHeight, QImage::Format_RGB32);
    g.image.fill(Qt::white);
}

// Lines are drawn aliased, one pixel wide, so the picture stays crisp and
// every end point is a whole pixel.
void drawLine(QPainter& p, QPoint a, QPoint b, QRgb colour) {
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen{QColor(colour)};
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(a, b);
}

void drawLabel(GraphPicture& g, int x, int y, const QString& text, int pixelSize) {
    QPainter p(&g.image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont f(u"IPAGothic"_s);
    f.setPixelSize(pixelSize);
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(f);
    p.setPen(QColor(kBlack));
    // Transparent, over the light grid and under the curves: black digits read
    // well across the grid, and no label hides a measured point or the curve.
    p.setBackgroundMode(Qt::TransparentMode);
    p.drawText(QRect(x, y, 200, pixelSize * 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               text);
}

}  // namespace

std::optional<QPoint> graphPoint(const GraphPicture& g, double a, double y) {
    const double col = (a + g.gx_off) * g.gx_scale;
    const double row = g.gy_base - g.gy_scale * y;
    if (!std::isfinite(col) || !std::isfinite(row)) return std::nullopt;
    if (std::fabs(col) > kFar || std::fabs(row) > kFar) return std::nullopt;
    return QPoint(static_cast<int>(roundHalfEven(col)), static_cast<int>(roundHalfEven(row)));
}

namespace {
// One line between two plotted points, with a 3 x 3 square on each end when
// `marks` asks for them; nothing when either point cannot be placed.
void plotSegment(Tester& t, double a, double y1, double b, double y2, QRgb colour, bool marks) {
    GraphPicture& g = t.graphs.graph;
    if (g.image.isNull()) return;
    const auto p1 = graphPoint(g, a, y1);
    const auto p2 = graphPoint(g, b, y2);
    if (!p1 || !p2) return;
    QPainter p(&g.image);
    drawLine(p, *p1, *p2, colour);
    if (!marks) return;
    p.fillRect(p1->x() - 1, p1->y() - 1, 3, 3, QColor(colour));
    p.fillRect(p2->x() - 1, p2->y() - 1, 3, 3, QColor(colour));
}
}  // namespace

void GLINE(Tester& t, double a, double y1, double b, double y2, QRgb colour) {
    plotSegment(t, a, y1, b, y2, colour, false);
}

void GLINEP(Tester& t, double a, double y1, double b, double y2, QRgb colour) {
    plotSegment(t, a, y1, b, y2, colour, true);
}

void NGRAPH(Tester& t, int kind) {
    const TesterState& s = t.st;
    const double e = theory::e(s.PARAB);
    auto T = [&](double r) { return theory::T(e, r, s.FL); };
    const double tEdge = T(mirrorRadiusMm(s));
    const double t1 = theory::T_r1(e, theory::r1(mirrorRadiusMm(s), s.max_zone, s.M_R_P), s.FL);
    const RecordTable& rec = s.records;
    const int n = rec.n_kiroku;

    // The newest sweep, drawn first so that the records lie over it.
    const ScanTable* scan = s.scans.empty() ? nullptr : &s.scans.back();
    auto pct = [&](double rho) { return 100 * rho / mirrorRadiusMm(s); };
    if (scan && (kind == 0 || kind == 2))
        for (std::size_t i = 1; i < scan->rows.size(); ++i) {
            const ScanRow& a = scan->rows[i - 1];
            const ScanRow& b = scan->rows[i];
            GLINE(t, 100 - pct(a.rho_mm), 1 + tEdge - t1 - a.y_mm, 100 - pct(b.rho_mm),
                  1 + tEdge - t1 - b.y_mm, kScan);
        }
    if (scan && (kind == 1 || kind == 2))
        for (std::size_t i = 1; i < scan->rows.size(); ++i) {
            const ScanRow& a = scan->rows[i - 1];
            const ScanRow& b = scan->rows[i];
            GLINE(t, 100 - pct(a.rho_mm), T(a.rho_mm) - t1 - a.y_mm, 100 - pct(b.rho_mm),
                  T(b.rho_mm) - t1 - b.y_mm, kScan);
        }

    if (kind == 0 || kind == 2) {
        // Records are joined in the order they were taken, not sorted by zone:
        // a zone measured out of turn shows as a zigzag.
        auto knifeY = [&](int i) { return 1 + tEdge - t1 - rec[i].knife_y; };
        for (int i = 2; i <= n; ++i)
            GLINEP(t, 100 - rec[i - 1].zone_pct, knifeY(i - 1), 100 - rec[i].zone_pct, knifeY(i),
                   kRed);
        // 200 segments of the ideal mirror from the edge (x = 0) to the centre.
        double prev = 0;
        for (int i = 0; i <= 200; ++i) {
            const double v = T(mirrorRadiusMm(s) * (200 - i) / 200.0) - tEdge;
            if (i > 0) GLINE(t, (i - 1) / 2.0, 1 - prev, i / 2.0, 1 - v, kBlack);
            prev = v;
        }
    }
    if (kind == 1 || kind == 2) {
        auto err = [&](int j) {
            return T(rec[j].zone_pct * mirrorRadiusMm(s) / 100) - t1 - rec[j].knife_y;
        };
        for (int i = 2; i <= n; ++i)
            GLINEP(t, 100 - rec[i - 1].zone_pct, err(i - 1), 100 - rec[i].zone_pct, err(i), kGreen);
    }
}

void KnifeGraph(Tester& t, int kind) {
    GraphPicture& g = t.graphs.graph;
    g.kind = static_cast<std::int16_t>(kind);
    ensureImage(g);
    const int h = g.image.height();
    g.image.fill(Qt::white);
    const bool knife = kind == 0 || kind == 2;
    const bool error = kind == 1 || kind == 2;

    // The knife graph: 2 pixels per percent of radius, 40 pixels per mm.
    g.gx_off = 20;
    g.gy_base = static_cast<std::int16_t>(h - 40);
    g.gx_scale = 2;
    g.gy_scale = 40;
    for (int i = 0; i <= 10; ++i) {
        GLINE(t, 10 * i, -6, 10 * i, 20, kLight);
        GLINE(t, 10 * i, -0.1, 10 * i, 0.1, kDark);
    }
    for (int i = 0; i <= 30; ++i) GLINE(t, -15, 0.5 * i, 130, 0.5 * i, kLight);
    if (knife)
        for (int i = 0; i <= 10; ++i) GLINE(t, 0, 1 + i, 3, 1 + i, kDark);
    GLINE(t, 0, 0, 130, 0, kDark);
    GLINE(t, 0, 0, 0, 20, kDark);

    for (int i = 0; i <= 10; ++i)
        drawLabel(g, 20 * i + 35, g.gy_base + 10, fmt(100 - 10 * i, "0"), kSmallPx);
    drawLabel(g, g.gx_off + 100, g.gy_base + 20, u" zone %"_s, kLargePx);
    if (knife) {
        // The label at plotted y reads 1 - y: knife positions grow downwards.
        for (int i = 0; i <= 10; ++i)
            drawLabel(g, g.gx_off - 10, g.gy_base - 40 * i - 45, fmt(-i, "0.0"), kSmallPx);
        drawLabel(g, g.gx_off - 10, g.gy_base - 490, u"mm"_s, kSmallPx);
        NGRAPH(t, 0);
    }

    // The error graph shares the x scale; its y scale is the operator's ER_SCL.
    g.gx_off = 20;
    g.gy_base = static_cast<std::int16_t>(h - 300);
    g.gx_scale = 2;
    g.gy_scale = t.graphs.ER_SCL;
    const double k = 40 / t.graphs.ER_SCL;
    if (error)
        for (int i = -5; i <= 7; ++i) {
            // Each label stands beside its row; a row above the picture has
            // none, and the label of the topmost row moves down to be read whole.
            const int row = g.gy_base - 40 * i;
            if (row < 0 || row >= h) continue;
            drawLabel(g, g.gx_off + 260, std::max(row - 5, 0), fmt(-i * k, "0.000"), kSmallPx);
        }
    if (error) NGRAPH(t, 1);
    GLINE(t, 0, 0, 130, 0, kBlue);
}
