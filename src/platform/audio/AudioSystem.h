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
class PrefStore;
class Scene;

// The player's volume settings, each in [0, 1]: the master volume over everything, and one per bus.
struct AudioVolumes {
    float master = 1.0f;
    float music = 1.0f;
    float effects = 1.0f;
    bool operator==(const AudioVolumes&) const = default;
};

// The engine's sound: SoundSources play clips of the AudioClipLibrary through one backend (a
// NullAudioBackend until the program sets another). Once a frame it ends sources whose clip ended, and
// updates every voice's gain (the source's volume, times the distance falloff from the listener for
// spatial sources, times the volumes of the player's settings), its stereo pan (spatial sources, from
// where they lie against the listener's right) and its pitch. The listener volume (sound on or off) is
// over all of it.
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

    // The player's master, music and effects volumes (each clamped to [0, 1]). They are read from the
    // profile store's "MasterVolume", "MusicVolume" and "EffectsVolume" (float, a missing key is 1) when a
    // scene becomes active; setVolumes changes them at once without storing them.
    static constexpr const char* MasterVolumeKey = "MasterVolume";
    static constexpr const char* MusicVolumeKey = "MusicVolume";
    static constexpr const char* EffectsVolumeKey = "EffectsVolume";
    void setVolumes(const AudioVolumes& volumes);
    const AudioVolumes& volumes() const { return volumes_; }
    static AudioVolumes readVolumes(const PrefStore& store);
    static void writeVolumes(PrefStore& store, const AudioVolumes& volumes);

    // The stereo pan in [-1, 1] of a sound at `source` heard at `listener` whose right is `right`.
    static float panFor(const Vector3& listener, const Vector3& right, const Vector3& source);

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
    float busVolume(const SoundSource& source) const;
    // Sets the pan and pitch of a voice of the source.
    void place(VoiceId voice, const SoundSource& source, const Vector3& listener, const Vector3& right,
               bool oneShot) const;
    Vector3 listenerRight() const;
    std::shared_ptr<const AudioClip> findClip(const std::string& name);

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1.0f;
    AudioVolumes volumes_;
    const Scene* volumesScene_ = nullptr;
    std::vector<Voice> voices_;
    std::set<std::string, std::less<>> reportedMissing_;
    mutable Ref<AudioListener> listener_;
    mutable const Scene* listenerScene_ = nullptr;
    mutable bool listenerDirty_ = true;
};

} // namespace engine
