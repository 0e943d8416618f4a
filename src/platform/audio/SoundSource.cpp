/*
 * Turns component events and calls into requests to the AudioSystem, and keeps the source's own
 * state and counters. play and playOneShot ignore an inactive source, while stop and the disable
 * and destroy hooks go through silence, which also works when no voice exists.
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioMessages.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Messages.h"
#include "platform/reflect/Reflector.h"

namespace engine {

void SoundSource::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    // Counted before the audio system is asked, so the count does not depend on whether the clip
    // can be heard.
    ++playCount_;
    AudioSystem::of(engine()).play(*this);
}

void SoundSource::stop() {
    silence();
    ++stopCount_;
}

void SoundSource::silence() {
    playing_ = false;
    if (voice_ == 0) return;
    // The system is looked up and tested because silence may run when the engine has none; voice_
    // is cleared either way.
    if (AudioSystem* audio = engine().findSystem<AudioSystem>()) audio->stop(*this);
    voice_ = 0;
}

void SoundSource::playOneShot(const std::string& oneShot) {
    if (!isActiveAndEnabled()) return;
    lastOneShot_ = oneShot.empty() ? clip : oneShot;
    ++oneShotCount_;
    AudioSystem::of(engine()).playOneShot(*this, lastOneShot_);
}

void SoundSource::onEnable() {
    if (playOnAwake) play();
}

void SoundSource::onDisable() { silence(); }

// After an earlier onDisable this finds voice_ at 0 and returns without reaching the audio system.
void SoundSource::onDestroy() { silence(); }

void SoundSource::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("clip", clip).help("Name of the clip played");
    r.field("volume", volume).help("Loudness, 0 to 1");
    r.field("loop", loop).help("Play again from the start when the clip ends");
    r.field("playOnAwake", playOnAwake).help("Play when enabled");
    r.field("spatial", spatial).help("Heard from its place in the world rather than flat");
    r.field("minDistance", minDistance).help("Full volume within this distance");
    r.field("maxDistance", maxDistance).help("Distance at which the fade ends");
    r.field("rolloff", rolloff).help("How it fades with distance: Linear to silence or Inverse");
    r.method(engine::msgs::Play, &SoundSource::play);
    r.method(engine::msgs::Stop, &SoundSource::stop);
    r.method(engine::msgs::PlayOneShot, &SoundSource::playOneShot);
}

} // namespace engine
