/*
 * Plays a clip on an object of its own, so the sound goes on when the weapon that caused it is
 * gone. The random variant picks a clip and passes it on.
 */
#include "weapons/SoundAt.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

namespace OrdnexWeaponSystem {

namespace {
// How long the sound object stays when the clip's length is unknown.
constexpr float UnknownClipLife = 2.0f;
} // namespace

void PlaySoundAt(engine::Engine& engine, const std::string& clip, const engine::Vector3& position) {
    engine::SceneObject& holder = engine.activeScene().createObject("One shot audio");
    holder.transform().setPosition(position);
    auto& source = holder.addComponent<engine::SoundSource>();
    source.spatial = true;
    source.clip = clip;
    source.playOneShot();
    const auto asset = engine::AudioClipLibrary::instance().find(clip);
    // The holder lives as long as the clip; one not found or of length 0 gets 2 seconds.
    const float life = asset && asset->length() > 0.0f ? asset->length() : UnknownClipLife;
    engine.destroy(holder, life);
}

void PlayRandomSoundAt(engine::Engine& engine, const std::vector<std::string>& clips,
                       const engine::Vector3& position) {
    // Needed before the draw, whose upper bound would otherwise be -1; three clips give 0 to 2.
    if (clips.empty()) return;
    const int i = engine.random().rangeInclusive(0, static_cast<int>(clips.size()) - 1);
    PlaySoundAt(engine, clips[static_cast<std::size_t>(i)], position);
}

} // namespace OrdnexWeaponSystem
