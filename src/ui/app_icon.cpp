/*
 * Draws the application icon with QPainter at six pixel sizes and installs it as the application's
 * window icon. drawIcon scales a 64-unit grid to the requested size, so every size shares one set
 * of coordinates; lyrnexIcon gathers the pixmaps into one QIcon, and installLyrnexIcon sets it
 * unless a 64 x 64 icon is already available.
 */
#include "ui/app_icon.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The picture of packaging/lyrnex.svg (the desktop's icon), drawn on a 64 x 64
// grid: a mirror lit past a knife edge, its zone on the horizontal diameter.
QPixmap drawIcon(int size) {
    QPixmap pm(size, size);
    // The transparent fill lets the background show at the corners outside the rounded square.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 16 the scale is 0.25, so the 60-unit square covers 15 pixels.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x18, 0x20));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);

    QLinearGradient shadow(8, 0, 56, 0);
    shadow.setColorAt(0, QColor(0x30, 0x38, 0x40));
    shadow.setColorAt(0.5, QColor(0xa8, 0xb0, 0xb8));
    shadow.setColorAt(1, QColor(0xf0, 0xf4, 0xf8));
    p.setBrush(shadow);
    p.drawEllipse(QPointF(32, 32), 24, 24);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x00, 0xff, 0xff), 1.5));
    p.drawEllipse(QPointF(32, 32), 24, 24);
    p.setPen(QPen(QColor(0x00, 0xff, 0x00), 1));
    p.drawLine(QPointF(8, 32), QPointF(56, 32));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0xff, 0xff));
    p.drawEllipse(QPointF(18, 32), 2.5, 2.5);
    p.drawEllipse(QPointF(46, 32), 2.5, 2.5);
    QPainterPath knife;
    knife.moveTo(2, 54);
    knife.lineTo(30, 54);
    knife.lineTo(34, 60);
    knife.lineTo(2, 60);
    knife.closeSubpath();
    p.fillPath(knife, QColor(0xff, 0xff, 0x00));
    return pm;
}

}  // namespace

QIcon lyrnexIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(drawIcon(size));
    return icon;
}

void installLyrnexIcon() {
    // A window icon that already offers 64 x 64 is kept, so a second call changes nothing.
    if (QApplication::windowIcon().availableSizes().contains(QSize(64, 64))) return;
    QApplication::setWindowIcon(lyrnexIcon());
}
