/*
 * Drives AlsaSoundPlayer against ALSA's "null" device, which accepts audio without a sound card. A
 * valid wave file plays. A missing file, a file that is not a wave file, and an unknown device
 * name each make play return false.
 */
#include "platform/sound_player.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

namespace {

// A short 16-bit mono tone as a RIFF wave file.
bool writeTone(const QString& path, int frames) {
    QByteArray data;
    QDataStream d(&data, QIODevice::WriteOnly);
    d.setByteOrder(QDataStream::LittleEndian);
    const quint32 rate = 8000;
    d.writeRawData("RIFF", 4);
    d << quint32(36 + 2 * frames);
    d.writeRawData("WAVEfmt ", 8);
    d << quint32(16) << quint16(1) << quint16(1) << rate << quint32(2 * rate) << quint16(2)
      << quint16(16);
    d.writeRawData("data", 4);
    d << quint32(2 * frames);
    for (int i = 0; i < frames; ++i) d << qint16(8000 * std::sin(i * 0.3));
    QFile f(path);
    // A short write also counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

}  // namespace

// ALSA's "null" device plays without a sound card; what cannot be played
// fails cleanly.
TEST(AlsaSoundPlayer, PlaysToNullDeviceAndFailsCleanly) {
    QTemporaryDir dir;
    const QString wav = dir.filePath(u"start.wav"_s);
    ASSERT_TRUE(writeTone(wav, 800));
    const QString text = dir.filePath(u"notes.wav"_s);
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a sound\n");
    }
    AlsaSoundPlayer null(u"null"_s);
    EXPECT_TRUE(null.play(wav));
    EXPECT_FALSE(null.play(dir.filePath(u"missing.wav"_s)));
    // The file has a .wav name but its bytes are plain text.
    EXPECT_FALSE(null.play(text));
    // The file is valid, so only the device name can make this fail.
    EXPECT_FALSE(AlsaSoundPlayer(u"no_such_device"_s).play(wav));
}
