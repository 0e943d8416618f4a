#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

#include <array>
#include <string>

namespace engine {

// How a positioned sound fades between minDistance (full volume) and maxDistance: Linear falls to silence
// at maxDistance; Inverse is minDistance / distance, held at its maxDistance value further out.
enum class AudioRolloff { Linear, Inverse };
constexpr std::array<const char*, 2> enumNames(AudioRolloff) { return {"Linear", "Inverse"}; }

// Which of the player's volume settings a sound follows (the master volume is over both).
enum class AudioBus { Effects, Music };
constexpr std::array<const char*, 2> enumNames(AudioBus) { return {"Effects", "Music"}; }

// Plays a sound clip from its object through the engine's AudioSystem. Calls are also counted, for tests
// and for scenes without sound. A non-looping source stops playing when its clip ends; with an unknown clip
// nothing can end it, so it stays playing until stop().
class SoundSource : public Component {
    VOLANTIS_COMPONENT(SoundSource)
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool spatial = false; // positioned in the world rather than heard flat
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloff rolloff = AudioRolloff::Inverse;
    AudioBus bus = AudioBus::Effects;
    // Playback speed of the clip (1 its own pitch); game code may change it while the sound plays.
    float pitch = 1.0f;

    // Starts the clip from its beginning (again, when already playing). Does nothing (records nothing) on
    // an inactive or disabled source.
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
    // The backend voice of play(), 0 when none.
    VoiceId voice() const { return voice_; }

    void reflect(Reflector& r) override;
    void onEnable() override;  // plays when playOnAwake
    void onDisable() override; // silences without counting a stop
    void onDestroy() override;

private:
    friend class AudioSystem;
    void silence();

    bool playing_ = false;
    int playCount_ = 0;
    int stopCount_ = 0;
    int oneShotCount_ = 0;
    std::string lastOneShot_;
    VoiceId voice_ = 0;
};

} // namespace engine
