#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "scenes/StageObjects.h"

#include <string>
#include <vector>

namespace OrdnexWeaponSystem {

// Base of every component that deals damage (projectile hits, chains, rays). The launcher fills Owner,
// TargetTag and IgnoreTag right after spawning the projectile and calls IgnoreSelf.
class DamageBase : public engine::Component {
    VOLANTIS_COMPONENT(DamageBase)
public:
    void reflect(engine::Reflector& r) override;

    // False when the object's tag is one of IgnoreTag.
    bool DoDamageCheck(const engine::SceneObject& object) const;
    // Stops this object's collider from touching the launcher's collider and every collider of the firing
    // aircraft, so a projectile never hits its own side at the muzzle. A null launcher skips that pair.
    void IgnoreSelf(engine::SceneObject* launcher);

    engine::Ref<engine::SceneObject> Effect; // template spawned on detonation
    engine::Ref<engine::SceneObject> Owner;  // the aircraft that fired
    int Damage = 20;
    std::vector<std::string> TargetTag{std::string(tags::Enemy)};
    std::vector<std::string> IgnoreTag;
};

} // namespace OrdnexWeaponSystem
