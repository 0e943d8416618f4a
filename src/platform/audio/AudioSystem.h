#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioListener;
class Engine;
class Scene;

// The engine's sound: SoundSources play clips of the AudioClipLibrary through one backend (a
// NullAudioBackend until the program sets another). Once a frame it ends sources whose clip ended, and
// updates every voice's gain: the source's volume, times the distance falloff from the listener for
// spatial sources. The listener volume is the master volume over all of it.
class AudioSystem : public EngineSystem {
public:
    static constexpr SystemOrder Order = SystemOrder::Audio;
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    static AudioSystem& of(Engine& engine);

    // Null means a NullAudioBackend. Sources playing on the old backend start again on the new one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }

    // The global listener volume, clamped to [0, 1].
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

    // Where sound is heard from: the first enabled AudioListener on an active object of the active scene,
    // else the world origin.
    Vector3 listenerPosition() const;
    // That listener, or null. Kept from one call to the next: the search over the scene runs again only
    // when a listener was enabled somewhere, the kept one is no longer enabled and active, or the active
    // scene changed.
    AudioListener* listener() const;
    // Called by AudioListener when one becomes enabled or goes.
    void listenersChanged() { listenerDirty_ = true; }
    // The gain of a source's voice now (its volume, with the falloff when spatial).
    float gainFor(const SoundSource& source) const;
    // Falloff factor in [0, 1] for a sound `distance` away.
    static float falloff(float distance, float minDistance, float maxDistance, AudioRolloff rolloff);

    // Called by SoundSource.
    void play(SoundSource& source);
    void stop(SoundSource& source);
    void playOneShot(SoundSource& source, const std::string& clip);

    void render() override;
    void sceneUnloading(Scene& scene) override;

private:
    struct Voice {
        Ref<SoundSource> source;
        VoiceId voice;
        bool oneShot;
    };
    float gainAt(const SoundSource& source, const Vector3& listener) const;
    std::shared_ptr<const AudioClip> findClip(const std::string& name);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1.0f;
    std::vector<Voice> voices_;
    std::set<std::string, std::less<>> reportedMissing_;
    mutable Ref<AudioListener> listener_;
    mutable const Scene* listenerScene_ = nullptr;
    mutable bool listenerDirty_ = true;
};

} // namespace engine
