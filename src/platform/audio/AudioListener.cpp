/*
 * Passes each enable, disable and destroy of a listener to the AudioSystem, if there is one, which
 * then drops its cached choice.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {
void tellAudio(Engine& engine) {
    if (AudioSystem* audio = engine.findSystem<AudioSystem>()) audio->listenersChanged();
}
} // namespace

void AudioListener::onEnable() { tellAudio(engine()); }

void AudioListener::onDisable() { tellAudio(engine()); }

void AudioListener::onDestroy() { tellAudio(engine()); }

} // namespace engine
