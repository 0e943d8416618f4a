#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace engine {

// One playing clip in a backend; 0 is no voice.
using VoiceId = std::uint32_t;

// Where sound goes: a device (SdlAudioBackend) or nowhere (NullAudioBackend). The AudioSystem works out
// each voice's gain (source volume and distance); the backend applies the master volume on top.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts a clip from its beginning. Returns 0 when nothing can play it (no clip, no samples).
    virtual VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) = 0;
    virtual void setGain(VoiceId voice, float gain) = 0;
    // Stereo placement: -1 hard left, 0 centre, 1 hard right.
    virtual void setPan(VoiceId voice, float pan) = 0;
    // Playback speed (and so pitch) as a factor of the clip's own rate, clamped to [0.25, 4].
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    virtual void stop(VoiceId voice) = 0;
    // False once a voice was stopped or its non-looping clip reached its end.
    virtual bool playing(VoiceId voice) const = 0;
    virtual void setMasterVolume(float volume) = 0;
    // Once a frame, with the real seconds since the previous frame.
    virtual void update(float realSeconds) {}
};

} // namespace engine
