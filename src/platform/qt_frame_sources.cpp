#include "platform/qt_frame_sources.h"

#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QImage QtClipboardPicture::picture() {
    QClipboard* cb = QGuiApplication::clipboard();
    return cb ? cb->image() : QImage();
}

QImage QtScreenSource::grab(int x, int y, int w, int h) {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    return s->grabWindow(0, x, y, w, h).toImage();
}

QPoint QtScreenSource::mousePos() { return QCursor::pos(); }

std::optional<qint64> ProcMemoryGauge::parseMemAvailable(const QByteArray& meminfo) {
    for (const QByteArray& line : meminfo.split('\n')) {
        if (!line.startsWith("MemAvailable:")) continue;
        const QList<QByteArray> parts = line.mid(13).simplified().split(' ');
        bool ok = false;
        const qint64 kb = parts.value(0).toLongLong(&ok);
        if (!ok || kb < 0) return std::nullopt;
        return kb * 1024;
    }
    return std::nullopt;
}

std::optional<qint64> ProcMemoryGauge::freeBytes() {
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    // /proc files report size 0: read until the end rather than by size.
    return parseMemAvailable(f.readAll());
}
