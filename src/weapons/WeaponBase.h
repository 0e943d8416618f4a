#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "scenes/StageObjects.h"

#include <string>
#include <vector>

namespace OrdnexWeaponSystem {

class ObjectPool;

// Shared by launchers and the projectiles that move themselves: who fired, what to aim at, which tags
// count as targets and which are never to be damaged.
class WeaponBase : public engine::Component {
    VOLANTIS_COMPONENT(WeaponBase)
public:
    void reflect(engine::Reflector& r) override;

    // False when the object's tag is one of IgnoreTag.
    bool DoDamageCheck(const engine::SceneObject& object) const;

    engine::Ref<engine::SceneObject> Owner;  // the aircraft that fired (for a launcher: its own aircraft)
    engine::Ref<engine::SceneObject> Target; // what a projectile homes on or aims at
    engine::Ref<ObjectPool> objectPool;      // the projectile's own pool component
    std::vector<std::string> TargetTag{std::string(tags::Enemy)};
    std::vector<std::string> IgnoreTag;
    bool RigidbodyProjectile = false; // launched by force with the owner's velocity; the mover only steers
    engine::Vector3 TorqueSpeedAxis;  // barrel spin per shot, degrees per second about each axis
    engine::Ref<engine::SceneObject> TorqueObject;
};

} // namespace OrdnexWeaponSystem
