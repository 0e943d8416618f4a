#pragma once

#include "platform/audio/AudioBackend.h"

#include <vector>

namespace engine {

// Mixes mono float clips into interleaved float frames at one output rate. Clips at another rate are
// resampled linearly. Not thread-safe: the SDL backend holds the device lock around every call.
class AudioMixer {
public:
    explicit AudioMixer(int outputRate = 44100) : outputRate_(outputRate > 0 ? outputRate : 44100) {}

    VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    void setGain(VoiceId voice, float gain);
    void setPan(VoiceId voice, float pan);
    void setPitch(VoiceId voice, float pitch);
    void stop(VoiceId voice);
    bool playing(VoiceId voice) const;
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int outputRate() const { return outputRate_; }

    // The left and right gain factors of a pan in [-1, 1]: the centre leaves both at 1 (so a centred sound is
    // as loud as in mono), a hard pan keeps the near side at 1 and the far side at 0.2.
    struct PanGains {
        float left;
        float right;
    };
    static PanGains panGains(float pan);

    // Writes `frames` frames of `channels` interleaved samples, clamped to [-1, 1]. With two channels each
    // voice is placed by its pan; with any other count every clip sample goes to every channel. Finished
    // non-looping voices are dropped.
    void mix(float* out, int frames, int channels);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float gain;
        bool loop;
        float pan = 0.0f;
        float pitch = 1.0f;
        double position = 0.0; // in clip samples
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const { return const_cast<AudioMixer*>(this)->find(voice); }

    int outputRate_;
    float master_ = 1.0f;
    VoiceId nextId_ = 1;
    std::vector<Voice> voices_;
};

} // namespace engine
