/*
 * Builds the one-page A4 PDF of a measured figure. `firstZoneImagePath` and `reportShadowgram`
 * choose the shadowgram image. `drawFigureReport` draws the page from the top down with a running
 * y: the heading lines, then the wavefront plot beside the shadowgram, then the figure and
 * uncertainty text, then the zone table in whatever height is left. Each section ends with a
 * 30-dot gap. `figureReportPdf` sets up a `QPdfWriter` on an in-memory buffer and hands its
 * printable area to `drawFigureReport`.
 */
#include "history/figure_report.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <memory>

#include "core/figure_picture.h"
#include "history/figure_exchange.h"
#include "reduce/figure_text.h"
#include "reduce/figure_window.h"
#include "reduce/uncertainty_text.h"

using namespace Qt::StringLiterals;

namespace {

// IPAGothic: fixed pitch, and it has the Japanese of a maker's note.
QFont reportFont(double points, bool bold = false) {
    QFont f(u"IPAGothic"_s);
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Draws `lines` from `top`, wrapped to `width`; returns the height used.
double drawLines(QPainter& p, const QStringList& lines, const QRectF& box) {
    // `y` moves down the box one wrapped line at a time; the returned height is how far it got.
    double y = box.top();
    for (const QString& l : lines) {
        // The line is measured with word wrap against the box's width and its remaining height, in
        // the painter's current font, so the caller must set the font first.
        const QRectF r = p.boundingRect(QRectF(box.left(), y, box.width(), box.bottom() - y),
                                        Qt::TextWordWrap, l);
        // A line that would cross the bottom ends the loop, so it and every line after it are left
        // out rather than squeezed.
        if (y + r.height() > box.bottom()) break;
        p.drawText(QRectF(box.left(), y, box.width(), r.height()), Qt::TextWordWrap, l);
        y += r.height();
    }
    return y - box.top();
}

// The zone table in as many columns and as small a type as it needs to fit
// `box` (down to 4.5 pt in three columns); what still does not fit is left
// out, and the last line says how many zones.
void drawZoneTable(QPainter& p, const QStringList& table, const QRectF& box) {
    if (table.isEmpty()) return;
    // The table's first line is its header; it is drawn again at the top of each column, and only
    // the lines after it are counted as rows.
    const QStringList rows = table.mid(1);
    // Sizes are tried from 8 pt down in 0.5 pt steps, and at each size one, two, then three
    // columns. The first layout that fits wins, so larger type and fewer columns are preferred.
    for (double pt = 8; pt >= 4.5; pt -= 0.5) {
        for (int cols = 1; cols <= 3; ++cols) {
            const QFont f = reportFont(pt);
            const QFontMetricsF fm(f, p.device());
            double wide = 0;
            for (const QString& l : table) wide = std::max(wide, fm.horizontalAdvance(l));
            const double colWidth = box.width() / cols;
            // The header takes one line of each column. For example, a 600-dot box with 40-dot
            // line spacing holds 15 lines, so `perCol` is 14.
            const int perCol = static_cast<int>(box.height() / fm.lineSpacing()) - 1;
            // Only the last try (4.5 pt, three columns) draws even when the rows overflow; every
            // earlier try that overflows moves on.
            const bool last = pt <= 4.5 && cols == 3;
            // Leaves the column loop for the next smaller size, because a line too wide for this
            // column width is also too wide for any narrower one.
            if (wide > colWidth - fm.averageCharWidth()) break;  // more columns only narrower
            if (perCol <= 0) continue;
            const qsizetype room = static_cast<qsizetype>(perCol) * cols;
            if (rows.size() > room && !last) continue;
            p.setFont(f);
            qsizetype shown = std::min(rows.size(), room);
            // One slot gives way to the count line at the bottom. For example, 50 rows with room
            // 42 show 41 rows, and the last line says 9 more.
            if (shown < rows.size()) --shown;  // the line that says so
            for (int c = 0; c < cols; ++c) {
                const double x = box.left() + c * colWidth;
                double y = box.top() + fm.ascent();
                p.drawText(QPointF(x, y), table.front());
                // Column `c` takes rows `c*perCol` up to the lesser of `shown` and `(c+1)*perCol`;
                // later columns may be short or empty.
                for (qsizetype i = c * perCol; i < std::min<qsizetype>(shown, (c + 1) * perCol);
                     ++i) {
                    y += fm.lineSpacing();
                    p.drawText(QPointF(x, y), rows[i]);
                }
            }
            if (shown < rows.size())
                p.drawText(QPointF(box.left(), box.bottom() - fm.descent()),
                           u"… %1 more zones: see the text export"_s.arg(rows.size() - shown));
            return;
        }
    }
}

}  // namespace

// Names must continue with '_' or '.' after the stem, so a longer stem that merely begins with the
// same text is not taken. Among the matches, the oldest modification time wins, and a tie keeps
// the earlier name, since the list is name-ordered and the comparison is strict.
QString firstZoneImagePath(const QString& folder, const QString& stem) {
    const QDir dir(folder);
    QString first;
    QDateTime when;
    const QFileInfoList files =
        dir.entryInfoList({stem + u"*.bmp"_s, stem + u"*.BMP"_s}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString rest = f.fileName().mid(stem.size());
        if (!rest.startsWith(u'_') && !rest.startsWith(u'.')) continue;
        if (first.isEmpty() || f.lastModified() < when) {
            first = f.absoluteFilePath();
            when = f.lastModified();
        }
    }
    return first;
}

QImage reportShadowgram(const MeasuredFigure& m, const QImage& fallback) {
    // An empty path or an image that fails to load both fall through to `fallback`.
    if (!m.image_path.isEmpty()) {
        QImage image(m.image_path);
        if (!image.isNull()) return image;
    }
    return fallback;
}

void drawFigureReport(QPainter& p, const QSizeF& size, const MeasuredFigure& m,
                      const QImage& shadowgram) {
    const QRectF page(QPointF(0, 0), size);
    const Reduction& r = m.figure();
    const ReductionInput& in = m.input();
    // The running top of the next section, in dots of the page.
    double y = 0;

    p.setFont(reportFont(14, true));
    y += drawLines(p, {u"LYRNEX mirror figure: "_s + m.name},
                   QRectF(0, y, page.width(), page.height()));
    p.setFont(reportFont(9));
    QStringList head;
    head << u"mirror %1, target conic K %2, wavelength %3 nm"_s.arg(
        mirrorText(in), figureNumber(-in.e_target, 4), figureNumber(r.wavelength_nm, 1));
    head << u"measured %1%2"_s.arg(
        m.taken.isValid() ? m.taken.toString(u"yyyy-MM-dd HH:mm"_s) : u"(date unknown)"_s,
        m.source.isEmpty() ? QString() : u", from "_s + m.source);
    head << u"note: "_s + (m.note.isEmpty() ? u"(none)"_s : m.note);
    y += drawLines(p, head, QRectF(0, y, page.width(), page.height() - y)) + 30;

    // The plot of the wavefront with its band, the shadowgram beside it.
    FigurePicture f;
    f.wavelength_nm = r.wavelength_nm;
    // The figure is copied into its own `FigurePicture`, so `DrawFigurePlot` renders this
    // measurement and not the window's current state.
    f.input = std::make_shared<const ReductionInput>(in);
    f.last = std::make_shared<const Reduction>(r);
    f.uncertainty = std::make_shared<const FigureUncertainty>(m.fu.uncertainty);
    DrawFigurePlot(f);
    const double plotW = page.width() * 0.6;
    const double plotH = plotW * f.image.height() / f.image.width();
    p.drawImage(QRectF(0, y, plotW, plotH), f.image);
    const double gap = page.width() * 0.03;
    // Example: A4 at 300 dpi with 15 mm margins is about 2126 dots wide. The plot is then about
    // 1276 dots wide, the gap about 64, and the 4:3 shadow box about 787 by 590 dots.
    const QRectF shadow(plotW + gap, y, page.width() - plotW - gap,
                        (page.width() - plotW - gap) * 3 / 4);
    p.setFont(reportFont(8));
    if (shadowgram.isNull()) {
        p.drawRect(shadow);
        p.drawText(shadow, Qt::AlignCenter, u"no shadowgram saved"_s);
    } else {
        // The image is scaled to fit the box with its aspect ratio kept, and is pinned to the
        // box's top-left corner.
        const QSizeF fit = QSizeF(shadowgram.size()).scaled(shadow.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(shadow.topLeft(), fit), shadowgram);
    }
    p.drawText(QRectF(shadow.left(), shadow.bottom() + 8, shadow.width(), 60), Qt::AlignLeft,
               u"shadowgram of the first zone"_s);
    // The taller of the plot and the shadow box plus its 60-dot caption decides where the text
    // starts.
    y += std::max(plotH, shadow.height() + 60) + 30;

    // The figures and how sure they are.
    QStringList figures = figureLines(r);
    // Labels reading `i` by the number stored in that reading. An index past the readings falls
    // back to `i + 1`. The label is "line" when the figure came from a file and "record" when it
    // came from memory.
    figures << uncertaintyLines(m.fu.input, m.fu.uncertainty, [&m](int i) {
        const auto k = static_cast<std::size_t>(i);
        const int n = k < m.readings.size() ? m.readings[k].number : i + 1;
        return (m.source.isEmpty() ? u"record "_s : u"line "_s) + QString::number(n);
    });
    if (const QString merged = mergeLine(in); !merged.isEmpty()) figures << merged;
    figures << toleranceNote();
    p.setFont(reportFont(7.5));
    // The text stops at 80 % of the page height, so the zone table below always has at least the
    // last fifth of the page.
    y += drawLines(p, figures, QRectF(0, y, page.width(), page.height() * 0.8 - y)) + 30;

    drawZoneTable(p, zoneTableLines(r), QRectF(0, y, page.width(), page.height() - y));
}

QByteArray figureReportPdf(const MeasuredFigure& m, const QImage& shadowgram) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // The resolution must be `kReportDpi`, because every size in `drawFigureReport` is in dots
        // at that resolution.
        pdf.setResolution(kReportDpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        pdf.setTitle(u"LYRNEX mirror figure: "_s + m.name);
        pdf.setCreator(u"LYRNEX"_s);
        QPainter p(&pdf);
        // `width()` and `height()` give the printable area inside the 15 mm margins, in dots.
        drawFigureReport(p, QSizeF(pdf.width(), pdf.height()), m, shadowgram);
    }
    buffer.close();
    return bytes;
}
