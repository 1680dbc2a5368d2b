#pragma once

#include <QString>

// Plays a wave file to its end and says whether it was played: the start and
// end sounds of the automatic measurement and their tests.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Returns only once the sound has finished; false when the file cannot be
    // read or the sound device cannot play it.
    virtual bool play(const QString& path) = 0;
};

// libsndfile reads the file, ALSA plays it on a PCM device ("default", or
// "null" where there is no sound card, as in the tests).
class AlsaSoundPlayer final : public SoundPlayer {
public:
    explicit AlsaSoundPlayer(QString device = QStringLiteral("default"));
    bool play(const QString& path) override;

private:
    QString device_;
};
