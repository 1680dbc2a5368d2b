/*
 * Turns a PlotSheet into a PNG or SVG file. paint lays the title above the plot image, the x
 * caption below it and the y caption rotated up the left side, all on a white sheet whose size
 * sheetSize derives. writePlotSheet drives paint into either a scaled QImage or a QSvgGenerator.
 * plotFilePath picks the folder and a timestamped name that is not yet taken. savePlot joins the
 * two and reports to the operator, and addPlotSaving puts savePlot on a widget's context menu.
 * Every time stamp comes from t.ports.clock.
 */
#include "ui/plot_export.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>
#include <QWidget>

#include "core/operator.h"
#include "core/tester.h"
#include "export/data_folder.h"
#include "platform/clock.h"

using namespace Qt::StringLiterals;

namespace {

QString tr(const char* text) { return QCoreApplication::translate("PlotExport", text); }

// The sheet in plot pixels: margins for the title and the axis captions
// around the plot, and as wide as the title needs.
constexpr int kLeft = 26, kTop = 30, kRight = 10, kBottom = 24;

// sheetSize and paint share this font, so the width measured for the title is the width drawn.
QFont titleFont() {
    QFont f;
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

QSize sheetSize(const PlotSheet& s) {
    // Example: a 400×300 plot with a 500 px title gives max(26+400+10, 512) = 512 wide and
    // 30+300+24 = 354 high.
    const int title = QFontMetrics(titleFont()).horizontalAdvance(s.title) + 12;
    return {std::max(kLeft + s.plot.width() + kRight, title), kTop + s.plot.height() + kBottom};
}

void paint(QPainter& p, const PlotSheet& s) {
    const QSize size = sheetSize(s);
    // A new QImage's pixels are uninitialised, so the whole sheet is filled first.
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setPen(Qt::black);
    p.setFont(titleFont());
    p.drawText(QRect(4, 4, size.width() - 8, kTop - 8), Qt::AlignLeft | Qt::AlignVCenter, s.title);
    QFont axis;
    axis.setPixelSize(11);
    p.setFont(axis);
    const QRect plot(kLeft, kTop, s.plot.width(), s.plot.height());
    p.drawImage(plot.topLeft(), s.plot);
    p.drawText(QRect(plot.left(), plot.bottom() + 4, plot.width(), kBottom - 6),
               Qt::AlignHCenter | Qt::AlignVCenter, s.xAxis);
    p.save();
    // Rotating −90° about a point at x 4 on the plot's vertical centre makes the caption run
    // bottom to top. The rect is centred on that point, plot-high and kLeft−6 = 20 px deep.
    p.translate(4, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, 0, plot.height(), kLeft - 6),
               Qt::AlignHCenter | Qt::AlignVCenter, s.yAxis);
    // Restores the unrotated transform for any later drawing on this painter.
    p.restore();
}

// The data folder is used only when its prefix resolves and the path exists as a directory.
// Otherwise the program folder is used, or the current directory when that setting is empty.
QString folderFor(const Tester& t) {
    const QString data = dataFolderOf(dataFilePrefix(t));
    if (!data.isEmpty() && QFileInfo(dataFilePath(t, data)).isDir())
        return QDir(dataFilePath(t, data)).absolutePath();
    return t.st.program_folder.isEmpty() ? QDir::currentPath() : t.st.program_folder;
}

}  // namespace

QString writePlotSheet(const PlotSheet& sheet, const QString& path, PlotFormat format, int scale) {
    // Returns the reason for failing, or an empty string on success.
    if (sheet.plot.isNull()) return tr("図がまだ描かれていません。");
    const QSize size = sheetSize(sheet);
    if (format == PlotFormat::Png) {
        // Scale 2 on a 512×354 sheet gives a 1024×708 image, and the painter's scale keeps paint's
        // coordinates in sheet pixels.
        scale = std::max(1, scale);
        QImage image(size * scale, QImage::Format_RGB32);
        QPainter p(&image);
        p.scale(scale, scale);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(p, sheet);
        // Painting must end before the image is saved.
        p.end();
        if (!image.save(path, "PNG")) return tr("書き込めません。");
        return {};
    }
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size);
    // The viewBox matches the size, so SVG user units are sheet pixels.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(sheet.title);
    svg.setDescription(sheet.xAxis + u" / "_s + sheet.yAxis);
    QPainter p;
    if (!p.begin(&svg)) return tr("書き込めません。");
    paint(p, sheet);
    // Also requires a non-empty file on disk after end().
    if (!p.end() || !QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return tr("書き込めません。");
    return {};
}

QString plotTitle(const Tester& t, const QString& what) {
    const TesterState& s = t.st;
    QString mirror = tr("鏡 φ%1 mm  f %2 mm").arg(s.M_R2, 0, 'f', 1).arg(s.FL, 0, 'f', 1);
    // The F number is only added when M_R2 is positive, which avoids dividing by zero; FL 1000
    // over M_R2 200 gives F5.0.
    if (s.M_R2 > 0) mirror += u" (F%1)"_s.arg(s.FL / s.M_R2, 0, 'f', 1);
    const QString when = t.ports.clock.now().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    return what + u"  "_s + mirror + u"  "_s + when;
}

QString plotFilePath(const Tester& t, const QString& tag, PlotFormat format) {
    const QDir folder(folderFor(t));
    const QString stamp = t.ports.clock.now().toString(u"yyyyMMdd_HHmmss"_s);
    const QString ext = format == PlotFormat::Png ? u"png"_s : u"svg"_s;
    QString path = folder.filePath(u"%1_%2.%3"_s.arg(tag, stamp, ext));
    // When tag_stamp.ext exists, tag_stamp_2.ext is tried, then _3, until a name is free.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(u"%1_%2_%3.%4"_s.arg(tag, stamp).arg(n).arg(ext));
    return path;
}

QString savePlot(Tester& t, const QString& tag, const PlotSheet& sheet, PlotFormat format) {
    const QString path = plotFilePath(t, tag, format);
    const QString why = writePlotSheet(sheet, path, format);
    // On failure the operator is warned with the path and the reason, and an empty path is
    // returned.
    if (!why.isEmpty()) {
        t.ports.op.message(tr("%1 を保存できませんでした: %2").arg(path, why),
                           Operator::Icon::Warning);
        return {};
    }
    t.ports.op.message(tr("保存しました: %1").arg(path));
    return path;
}

void addPlotSaving(Tester& t, QWidget* view, const QString& tag, std::function<PlotSheet()> make) {
    // With this policy the view's own actions form its right-click menu.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    const struct {
        const char* caption;
        PlotFormat format;
    } items[] = {{"PNG で保存", PlotFormat::Png}, {"SVG で保存", PlotFormat::Svg}};
    for (const auto& item : items) {
        auto* a = new QAction(tr(item.caption), view);
        QObject::connect(a, &QAction::triggered, view,
                         [&t, tag, make, f = item.format] { savePlot(t, tag, make(), f); });
        view->addAction(a);
    }
}
