#pragma once

#include "platform/core/Component.h"

namespace engine {

// A particle burst or stream (explosions, smoke trails). Keeps play state until rendering is attached; a
// non-looping effect ends `duration` game seconds after play().
class ParticleEffect : public Component {
    VOLANTIS_COMPONENT(ParticleEffect)
public:
    bool playOnAwake = false;
    bool loop = false;
    float duration = 1.0f;

    // Does nothing on an inactive or disabled effect. Playing again restarts it.
    void play();
    // Always allowed; recorded even when the effect was not playing.
    void stop();

    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    int stopCount() const { return stopCount_; }

    void reflect(Reflector& r) override;
    void onEnable() override;  // plays when playOnAwake
    void onDisable() override; // ends the effect without counting a stop
    void update() override;

private:
    bool playing_ = false;
    double startedAt_ = 0.0; // game clock at play()
    int playCount_ = 0;
    int stopCount_ = 0;
};

} // namespace engine
