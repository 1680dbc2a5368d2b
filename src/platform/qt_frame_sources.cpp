/*
 * Qt gives the clipboard picture, primary-screen grabs and the mouse position, and a reader takes
 * MemAvailable from a meminfo file. The clipboard picture is cached until QClipboard reports a
 * change, so calls between changes cost no transfer or decode.
 */
#include "platform/qt_frame_sources.h"

#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QtClipboardPicture::~QtClipboardPicture() { QObject::disconnect(changed_); }

QImage QtClipboardPicture::picture() {
    if (fresh_) return picture_;
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb) return {};
    // Connected once, on the first call that finds a clipboard; the destructor breaks the
    // connection because the lambda captures this.
    if (!changed_)
        changed_ = QObject::connect(cb, &QClipboard::dataChanged, [this] { fresh_ = false; });
    picture_ = cb->image();
    if (keep_.isValid() && (picture_.width() > keep_.width() || picture_.height() > keep_.height()))
        picture_ = picture_.copy(QRect(QPoint(0, 0), keep_).intersected(picture_.rect()));
    fresh_ = true;
    return picture_;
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
        // mid(13) skips "MemAvailable:", which is 13 characters: "   8123 kB" splits to 8123,
        // returned as 8123 * 1024 bytes.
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
