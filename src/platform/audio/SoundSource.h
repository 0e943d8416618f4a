#pragma once

#include "platform/core/Component.h"

#include <string>

namespace engine {

// Plays a sound clip from its object. Until the audio backend is attached this only keeps state and counts
// calls; a non-looping source then stays playing until stop(), as nothing knows the clip's length. The
// backend will end it when the clip ends.
class SoundSource : public Component {
    VOLANTIS_COMPONENT(SoundSource)
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool spatial = false; // positioned in the world rather than heard flat

    // Does nothing (records nothing) on an inactive or disabled source.
    void play();
    // Always allowed; recorded even when the source was not playing.
    void stop();
    // Fire and forget over whatever is playing; an empty name plays `clip`. Ignored when inactive, as play().
    void playOneShot(const std::string& clip = {});

    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    int stopCount() const { return stopCount_; }
    int oneShotCount() const { return oneShotCount_; }
    // The clip of the last one-shot, for tests and the backend.
    const std::string& lastOneShot() const { return lastOneShot_; }

    void reflect(Reflector& r) override;
    void onEnable() override;  // plays when playOnAwake
    void onDisable() override; // silences without counting a stop

private:
    bool playing_ = false;
    int playCount_ = 0;
    int stopCount_ = 0;
    int oneShotCount_ = 0;
    std::string lastOneShot_;
};

} // namespace engine
