/*
 * Decides by tag whether an object may be hurt, and sets which colliders a shot passes through.
 */
#include "weapons/FriendlyFire.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace OrdnexWeaponSystem {

// An empty list exempts nothing, so the result is then true.
bool mayDamage(const engine::SceneObject& object, const std::vector<std::string>& ignoreTags) {
    return std::none_of(ignoreTags.begin(), ignoreTags.end(),
                        [&](const std::string& tag) { return object.compareTag(tag); });
}

// Starting from the root covers the whole aircraft even when the owner sits deep in its hierarchy.
void ignoreOwnSide(engine::Collider& own, engine::SceneObject* owner) {
    engine::PhysicsWorld::of(own.engine())
        .ignoreTree(own, owner ? &owner->transform().root().object() : nullptr);
}

} // namespace OrdnexWeaponSystem
