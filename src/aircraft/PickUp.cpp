/*
 * Flies a pick-up to the player's aircraft and removes it on contact or when its lifetime runs
 * out. Enabling it starts the lifetime and finds the aircraft, each frame moves it closer, and the
 * trigger ends it with an effect.
 */
#include "aircraft/PickUp.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "scenes/StageObjects.h"
#include "weapons/WeaponSystem.h"

namespace VolantisKit {

void PickUp::reflect(engine::Reflector& r) {
    r.field("pickupEffect", pickupEffect).help("Effect template spawned when it is picked up");
    r.field("Plane", Plane).help("The aircraft it flies to; /Plane1 when empty");
}

void PickUp::onEnable() {
    engine().destroy(object(), lifetime());
    Plane = scene().find(paths::PlayerAircraft);
}

void PickUp::update() {
    const engine::SceneObject* plane = Plane.get();
    if (!plane) return;
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = plane->transform().position();
    const float step = MagnetSpeed * time().deltaTime();
    const engine::Vector3 delta = to - from;
    const float distance = delta.length();
    // At 500 units a second a 0.02 s frame covers 10 units: from 40 away it moves a quarter of the
    // way, from 4 away it lands exactly. Landing also avoids overshoot and a division by zero
    // distance.
    transform().setPosition(distance <= step ? to : from + delta * (step / distance));
}

void PickUp::onTriggerEnter(engine::Collider& other) {
    // An object already marked for destruction ignores further contacts, so a second player
    // collider does not spawn a second effect.
    if (!other.object().compareTag(tags::Player) || object().pendingDestroy()) return;
    if (effectFirst()) spawnEffect();
    engine().destroy(object());
    // spawnEffect still reads this object's transform here, so the destroy call above must mark
    // the object and not free it at once.
    if (!effectFirst()) spawnEffect();
}

void PickUp::spawnEffect() {
    engine::SceneObject* effect = pickupEffect.get();
    if (!effect) return;
    // Through the scene's pool when the effect is pooled (it keeps its own lifetime); a plain copy ends
    // after a few seconds.
    const engine::Vector3 position = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    OrdnexWeaponSystem::ObjectPoolManager* pool = OrdnexWeaponSystem::WeaponSystem::Pool.get();
    if (pool && pool->started() && effect->getComponent<OrdnexWeaponSystem::ObjectPool>())
        pool->Instantiate(*effect, position, rotation);
    else
        engine().destroy(engine().instantiate(*effect, position, rotation), EffectLifeTime);
}

} // namespace VolantisKit
