#include "ui/frame_view.h"

#include <QCoreApplication>
#include <QPainter>

#include "core/frame_buffer.h"

FrameView::FrameView(const FrameBuffer& fb, QWidget* parent) : QWidget(parent), fb_(fb) {
    setFixedSize(FrameBuffer::kWidth, FrameBuffer::kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The binder repaints it after every event and tick.
    setProperty("repaintOnRefresh", true);
}

QSize FrameView::sizeHint() const { return {FrameBuffer::kWidth, FrameBuffer::kHeight}; }

void FrameView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, fb_.image());
    // The luminance graph's axes: grey levels up from its bottom row
    // (420 is level 0), the picture's columns across.
    static const QString up = QCoreApplication::translate("FrameView", "輝度 (階調) ↑");
    static const QString across = QCoreApplication::translate("FrameView", "横位置 (ピクセル) →");
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(QColor(150, 150, 150));
    p.drawText(QRect(0, 421, FrameBuffer::kWidth - 2, 10), Qt::AlignRight | Qt::AlignVCenter,
               across);
    p.save();
    p.translate(0, 415);
    p.rotate(-90);
    p.drawText(QRect(0, 0, 150, 10), Qt::AlignLeft | Qt::AlignVCenter, up);
    p.restore();
}
