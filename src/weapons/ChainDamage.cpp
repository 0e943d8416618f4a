/*
 * Searches the finder's target lists for the tags in TargetTag and spawns ChainObject turned
 * towards the targets it picks. start() makes the first chain and sets actived, which lets later
 * onEnable() calls chain again. Spawned objects with a DamageBase take over the tags and the
 * owner.
 */
#include "weapons/ChainDamage.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "weapons/FinderPool.h"
#include "weapons/WeaponSystem.h"

namespace OrdnexWeaponSystem {

void ChainDamage::reflect(engine::Reflector& r) {
    DamageBase::reflect(r);
    r.field("ChainObject", ChainObject).help("Template spawned towards each chained target");
    r.field("NumberChain", NumberChain).help("Chains while the count so far is at most this");
    r.field("Distance", Distance).help("First search radius");
    r.field("Direction", Direction).help("Least cosine between forward and a chained target");
    r.field("actived", actived).help("The first chain has been made");
}

void ChainDamage::onEnable() {
    // Before start() has run, actived is false and this does nothing; otherwise a new object would
    // chain twice.
    if (actived) chain();
}

void ChainDamage::start() {
    if (actived) return;
    chain();
    actived = true;
}

void ChainDamage::chain() {
    FinderPool* finder = WeaponSystem::Finder.get();
    if (!finder) return;
    const engine::Vector3 position = transform().position();
    const engine::Vector3 forward = transform().forward();
    // Shared by all tags, whereas reach starts again from Distance for each tag.
    int count = 0;
    for (const std::string& tag : TargetTag) {
        const TargetCollector* list = finder->FindTargetTag(tag);
        if (!list) continue;
        float reach = static_cast<float>(Distance);
        // Copied: spawning may refresh nothing now, but the list belongs to the finder.
        const auto targets = list->Targets;
        for (const auto& ref : targets) {
            // The list holds references, so a target that is gone reads as null and is skipped.
            const engine::SceneObject* target = ref.get();
            if (!target) continue;
            const engine::Vector3 toTarget = target->transform().position() - position;
            const engine::Vector3 dir = toTarget.normalized();
            const float d = toTarget.length();
            if (d >= reach) continue;
            engine::SceneObject* templ = ChainObject.get();
            // The dot product of two unit vectors is a cosine: the default 0.5 accepts targets up
            // to 60 degrees off forward.
            if (templ && engine::Vector3::dot(dir, forward) >= Direction && count <= NumberChain) {
                const engine::Quaternion look = engine::Quaternion::lookRotation(dir);
                if (engine::SceneObject* made = WeaponSystem::Spawn(engine(), *templ, position, look))
                    if (auto* damage = made->getComponent<DamageBase>()) {
                        damage->TargetTag = TargetTag;
                        damage->Owner = Owner; // a kill down the chain is the shooter's
                    }
                ++count;
            }
            // Narrows even when the target was outside the cone or the count was used up. With
            // Distance 100 and targets at 80, 50 and 60, the first two get through and the third
            // is skipped.
            reach = d;
        }
    }
}

} // namespace OrdnexWeaponSystem
