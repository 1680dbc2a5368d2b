#pragma once

#include <QString>
#include <QStringList>

#include "platform/sound_player.h"

// Records every sound it is asked to play; `ok` decides the outcome.
class FakeSoundPlayer final : public SoundPlayer {
public:
    QStringList played;
    bool ok = true;
    bool play(const QString& path) override {
        played << path;
        return ok;
    }
};
