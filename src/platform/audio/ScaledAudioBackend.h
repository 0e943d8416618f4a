#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>

namespace engine {

// A backend over another with one more volume factor under the game's own master volume: the desktop's
// master volume setting, and silence while the window is out of focus.
class ScaledAudioBackend : public AudioBackend {
public:
    explicit ScaledAudioBackend(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}

    // Clamped to [0, 1]; applied at once.
    void setScale(float scale);
    float scale() const { return scale_; }

    const char* name() const override { return inner_->name(); }
    VoiceId play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) override {
        return inner_->play(std::move(clip), gain, loop);
    }
    void setGain(VoiceId voice, float gain) override { inner_->setGain(voice, gain); }
    void stop(VoiceId voice) override { inner_->stop(voice); }
    bool playing(VoiceId voice) const override { return inner_->playing(voice); }
    void setMasterVolume(float volume) override;
    void update(float realSeconds) override { inner_->update(realSeconds); }

private:
    std::unique_ptr<AudioBackend> inner_;
    float master_ = 1.0f;
    float scale_ = 1.0f;
};

} // namespace engine
