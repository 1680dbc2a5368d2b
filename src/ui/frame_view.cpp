#include "ui/frame_view.h"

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
}
