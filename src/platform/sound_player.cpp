/*
 * Plays a sound file to its end: libsndfile decodes it chunk by chunk into interleaved 16-bit
 * samples, and each chunk goes to an ALSA playback PCM opened with the file's own channel count
 * and rate. Small owning structs close the file and the PCM on every return path, and the final
 * drain waits until everything queued has been played.
 */
#include "platform/sound_player.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <QFile>
#include <vector>

namespace {

// ALSA prints its complaints (a missing card, an unknown device) to standard
// error by itself; the caller reports the failure in its own words instead.
void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

struct SndFile {
    SNDFILE* f = nullptr;
    ~SndFile() {
        if (f) sf_close(f);
    }
};

struct Pcm {
    snd_pcm_t* p = nullptr;
    ~Pcm() {
        if (p) snd_pcm_close(p);
    }
};

constexpr unsigned kLatencyUs = 200000;
constexpr sf_count_t kChunkFrames = 4096;

}  // namespace

AlsaSoundPlayer::AlsaSoundPlayer(QString device) : device_(std::move(device)) {
    // The handler is library-wide, so it is set once here, before any ALSA call that play makes.
    snd_lib_error_set_handler(silentAlsaError);
}

bool AlsaSoundPlayer::play(const QString& path) {
    SF_INFO info{};
    SndFile file;
    file.f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file.f || info.channels <= 0 || info.samplerate <= 0) return false;

    Pcm pcm;
    if (snd_pcm_open(&pcm.p, device_.toLocal8Bit().constData(), SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return false;
    // The 1 lets ALSA resample when the card lacks the file's rate; kLatencyUs asks for 200 ms of
    // buffering.
    if (snd_pcm_set_params(pcm.p, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(info.channels),
                           static_cast<unsigned>(info.samplerate), 1, kLatencyUs) < 0)
        return false;

    // One chunk of kChunkFrames frames: a stereo file needs 4096 * 2 = 8192 shorts.
    std::vector<short> buf(static_cast<std::size_t>(kChunkFrames * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_short(file.f, buf.data(), kChunkFrames);
        if (got <= 0) break;
        const short* p = buf.data();
        snd_pcm_uframes_t left = static_cast<snd_pcm_uframes_t>(got);
        while (left > 0) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm.p, p, left);
            // An underrun or suspend is passed to snd_pcm_recover quietly; only an error it cannot
            // recover ends playback with false.
            if (n < 0) n = snd_pcm_recover(pcm.p, static_cast<int>(n), 1);
            if (n < 0) return false;
            left -= static_cast<snd_pcm_uframes_t>(n);
            // A write may take fewer frames than asked, so the pointer moves n frames of
            // info.channels samples each.
            p += n * info.channels;
        }
    }
    return snd_pcm_drain(pcm.p) >= 0;
}
