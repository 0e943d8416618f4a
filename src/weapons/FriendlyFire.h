#pragma once

#include <string>
#include <vector>

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

namespace OrdnexWeaponSystem {

// False when the object's tag is one of `ignoreTags`: such objects are never damaged.
bool mayDamage(const engine::SceneObject& object, const std::vector<std::string>& ignoreTags);

// Stops `own` from touching every collider of the firing aircraft (the owner's root and everything under
// it), so a projectile or ray never hits its own side at the muzzle. It replaces what the collider ignored
// before (a pooled shot fired again by another aircraft hits the first one again); a null owner clears it.
void ignoreOwnSide(engine::Collider& own, engine::SceneObject* owner);

} // namespace OrdnexWeaponSystem
