#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

// A backend over another with one more volume factor under the game's own master volume: the desktop's
// master volume setting, and silence while the window is out of focus. While a video is recorded it also
// plays every clip started on a mixer of its own, mixed by the frame loop for the recording (so the video's
// sound follows the game's frames, not the sound card's clock).
class ScaledAudioBackend : public AudioBackend {
public:
    explicit ScaledAudioBackend(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}

    // Clamped to [0, 1]; applied at once.
    void setScale(float scale);
    float scale() const { return scale_; }

    // The recording's mixer, mixed by mixRecording: it starts with the looping clips already playing (engine
    // hums, music), from their beginning.
    void startRecording(int sampleRate);
    void stopRecording() { recording_.reset(); mirrored_.clear(); }
    // `frames` stereo frames of what was played since the last call.
    void mixRecording(int frames, std::vector<float>& stereo);

    const char* name() const override { return inner_->name(); }
    VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) override;
    void setGain(VoiceId voice, float gain) override;
    void setPan(VoiceId voice, float pan) override;
    void setPitch(VoiceId voice, float pitch) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override { return inner_->playing(voice); }
    void setMasterVolume(float volume) override;
    void update(float realSeconds) override { inner_->update(realSeconds); }

private:
    std::unique_ptr<AudioBackend> inner_;
    float master_ = 1.0f;
    float scale_ = 1.0f;
    std::unique_ptr<AudioMixer> recording_;
    std::map<VoiceId, VoiceId> mirrored_; // the inner backend's voice to the recording mixer's
    struct Loop {
        std::shared_ptr<const AudioClip> clip;
        float gain;
    };
    std::map<VoiceId, Loop> loops_; // looping voices playing now, for a recording that starts later
};

} // namespace engine
