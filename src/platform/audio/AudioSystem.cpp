/*
 * Connects the sound sources of the scene with the voices of a backend. Starting a clip records
 * its voice, and render then drops ended voices and refreshes gain, pan and pitch from the sources
 * and the listener. A source's voice_ and its entry in voices_ describe the same sound and must
 * change together, while one-shots are known to voices_ alone. Source volume, bus volume and
 * distance are combined here; the listener volume goes to the backend as its master volume.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefStore.h"

#include <algorithm>

namespace engine {

// The null backend serves until setBackend is called, and setBackend falls back to it as well, so
// backend_ is never null and is used without checks.
AudioSystem::AudioSystem(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::of(Engine& engine) { return engine.system<AudioSystem>(); }

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    std::vector<Voice> old = std::move(voices_);
    voices_.clear();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->setMasterVolume(listenerVolume_);
    for (Voice& v : old) {
        // One-shots are not carried over to the new backend, nor are voices whose source is gone.
        if (v.oneShot || !v.source) continue;
        // Voice ids belong to the backend that gave them out. Without this reset, play would ask
        // the new backend to stop an id of the old one.
        v.source->voice_ = 0;
        play(*v.source);
    }
}

void AudioSystem::setListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMasterVolume(listenerVolume_);
}

void AudioSystem::setVolumes(const AudioVolumes& volumes) {
    volumesScene_ = &engine_.activeScene(); // what the caller set holds over the stored values
    volumes_ = {std::clamp(volumes.master, 0.0f, 1.0f), std::clamp(volumes.music, 0.0f, 1.0f),
                std::clamp(volumes.effects, 0.0f, 1.0f)};
}

AudioVolumes AudioSystem::readVolumes(const PrefStore& store) {
    return {store.getFloat(MasterVolumeKey, 1.0f), store.getFloat(MusicVolumeKey, 1.0f),
            store.getFloat(EffectsVolumeKey, 1.0f)};
}

void AudioSystem::writeVolumes(PrefStore& store, const AudioVolumes& volumes) {
    store.setFloat(MasterVolumeKey, std::clamp(volumes.master, 0.0f, 1.0f));
    store.setFloat(MusicVolumeKey, std::clamp(volumes.music, 0.0f, 1.0f));
    store.setFloat(EffectsVolumeKey, std::clamp(volumes.effects, 0.0f, 1.0f));
}

float AudioSystem::panFor(const Vector3& listener, const Vector3& right, const Vector3& source) {
    const Vector3 to = source - listener;
    const float distance = to.length();
    // A source this close has no useful direction, and the division below would approach zero by
    // zero.
    if (distance <= 1e-3f) return 0.0f;
    // This is the cosine of the angle between the right axis and the source: 1 directly to the
    // right, 0 straight ahead or behind, about 0.71 at 45 degrees to the right.
    return std::clamp(Vector3::dot(to, right.normalized()) / distance, -1.0f, 1.0f);
}

AudioListener* AudioSystem::listener() const {
    Scene& scene = engine_.activeScene();
    AudioListener* kept = listener_.get();
    // A listener that becomes enabled says so (listenersChanged), so the kept answer (none included) holds
    // while the kept one stays enabled and active in the same running scene.
    if (!listenerDirty_ && listenerScene_ == &scene && scene.live() &&
        (!kept || (kept->isActiveAndEnabled() && &kept->scene() == &scene)))
        return kept;
    AudioListener* found = nullptr;
    for (AudioListener* l : scene.findAll<AudioListener>())
        if (l->enabled()) {
            found = l;
            break;
        }
    listener_ = found;
    listenerScene_ = &scene;
    listenerDirty_ = false;
    return found;
}

Vector3 AudioSystem::listenerPosition() const {
    const AudioListener* l = listener();
    return l ? l->transform().position() : Vector3{};
}

void AudioSystem::sceneUnloading(Scene& scene) {
    listenerDirty_ = true;
    volumesScene_ = nullptr; // the next scene may be made at the same address
}

float AudioSystem::falloff(float distance, float minDistance, float maxDistance, AudioRolloff rolloff) {
    // The limits are put in order first, so the minimum is above zero and the maximum is never
    // below it.
    minDistance = std::max(minDistance, 1e-3f);
    maxDistance = std::max(maxDistance, minDistance);
    if (distance <= minDistance) return 1.0f;
    const float d = std::min(distance, maxDistance);
    // With limits 10 and 100, distance 40 gives 10 / 40 = 0.25 here and 1 - 30 / 90 = 0.67 on the
    // linear path. Beyond 100 the inverse curve stays at 0.1, while the linear one has reached 0.
    if (rolloff == AudioRolloff::Inverse) return minDistance / d;
    // Equal limits would make the line below divide zero by zero, so anything past them is silent.
    if (maxDistance <= minDistance) return 0.0f;
    return 1.0f - (d - minDistance) / (maxDistance - minDistance);
}

Vector3 AudioSystem::listenerRight() const {
    const AudioListener* l = listener();
    return l ? l->transform().right() : Vector3::right();
}

float AudioSystem::gainFor(const SoundSource& source) const { return gainAt(source, listenerPosition()); }

// Any bus other than Music counts as effects. Master 0.5 with music 0.8 gives a music source the
// factor 0.4.
float AudioSystem::busVolume(const SoundSource& source) const {
    return volumes_.master * (source.bus == AudioBus::Music ? volumes_.music : volumes_.effects);
}

void AudioSystem::place(VoiceId voice, const SoundSource& source, const Vector3& listener,
                        const Vector3& right, bool oneShot) const {
    backend_->setPan(voice, source.spatial ? panFor(listener, right, source.transform().position()) : 0.0f);
    // The source's pitch is left off its one-shots, both when they start and on later frames.
    if (!oneShot) backend_->setPitch(voice, source.pitch);
}

float AudioSystem::gainAt(const SoundSource& source, const Vector3& listener) const {
    // The source volume is limited only from below, so a value above 1 amplifies.
    const float volume = std::max(0.0f, source.volume) * busVolume(source);
    if (!source.spatial) return volume;
    const float distance = (source.transform().position() - listener).length();
    return volume * falloff(distance, source.minDistance, source.maxDistance, source.rolloff);
}

std::shared_ptr<const AudioClip> AudioSystem::findClip(const std::string& name) {
    auto clip = AudioClipLibrary::instance().find(name);
    // The insertion succeeds only the first time a name is seen, so a missing clip is logged once
    // however often it is asked for.
    if (!clip && !name.empty() && reportedMissing_.insert(name).second)
        Log::line("Audio: no clip named \"" + name + "\"");
    return clip;
}

void AudioSystem::play(SoundSource& source) {
    // A source has at most one voice of its own, so playing it again restarts the clip;
    // overlapping sounds go through playOneShot.
    if (source.voice_ != 0) stop(source);
    const auto clip = findClip(source.clip);
    if (!clip) return; // the source stays playing: nothing knows when the clip would end
    const Vector3 at = listenerPosition();
    source.voice_ = backend_->play(clip, gainAt(source, at), source.loop);
    // No entry is recorded without a voice, so render never meets voice 0 in the list.
    if (source.voice_ == 0) return;
    place(source.voice_, source, at, listenerRight(), false);
    voices_.push_back({Ref<SoundSource>(source), source.voice_, false});
}

void AudioSystem::stop(SoundSource& source) {
    if (source.voice_ == 0) return;
    backend_->stop(source.voice_);
    const VoiceId voice = source.voice_;
    // One-shots of the same source stay in the list and play on to their end.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return !v.oneShot && v.voice == voice; }),
                  voices_.end());
    source.voice_ = 0;
}

void AudioSystem::playOneShot(SoundSource& source, const std::string& clipName) {
    const auto clip = findClip(clipName);
    if (!clip) return;
    const Vector3 at = listenerPosition();
    // The id is not stored in the source, so stopping the source does not end this voice. It never
    // loops, whatever the source's loop setting.
    const VoiceId voice = backend_->play(clip, gainAt(source, at), false);
    if (voice == 0) return;
    place(voice, source, at, listenerRight(), true);
    voices_.push_back({Ref<SoundSource>(source), voice, true});
}

void AudioSystem::render() {
    backend_->update(engine_.time().unscaledDeltaTime());
    Scene& scene = engine_.activeScene();
    // Stored volumes are read on the first render of a scene. Later changes to the store reach the
    // running scene only through setVolumes.
    if (volumesScene_ != &scene) {
        volumesScene_ = &scene;
        setVolumes(readVolumes(profileStore(engine_)));
    }
    // Position and direction are looked up once and shared by all voices of this frame.
    const Vector3 listener = listenerPosition();
    const Vector3 right = listenerRight();
    std::vector<Voice> still;
    still.reserve(voices_.size());
    for (const Voice& v : voices_) {
        SoundSource* source = v.source.get();
        if (!backend_->playing(v.voice)) {
            // The clip ended: the source is no longer playing (no stop is counted).
            if (!v.oneShot && source && source->voice_ == v.voice) {
                // Reached only while the ended voice is still the source's current one, so a
                // source that has since started another clip is left alone.
                source->voice_ = 0;
                source->playing_ = false;
            }
            continue;
        }
        // A one-shot outlives its source at the gain it last had.
        if (source) {
            backend_->setGain(v.voice, gainAt(*source, listener));
            place(v.voice, *source, listener, right, v.oneShot);
        }
        still.push_back(v);
    }
    voices_ = std::move(still);
}

} // namespace engine
