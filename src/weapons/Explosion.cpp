/*
 * Sets off a blast without damage from a single onEnable() call, with the camera shake, the sound
 * and the push all centred on one position. Nothing is kept between blasts, so enabling the object
 * again repeats the whole effect.
 */
#include "weapons/Explosion.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "weapons/CameraEffects.h"
#include "weapons/ExplosionForce.h"
#include "weapons/SoundAt.h"

namespace OrdnexWeaponSystem {

void Explosion::reflect(engine::Reflector& r) {
    r.field("Force", Force).help("Push on the bodies within Radius");
    r.field("Radius", Radius).help("Reach of the push");
    r.field("Sounds", Sounds).help("Clips, one drawn per blast");
    r.field("ShakeForce", ShakeForce).help("Camera shake of the blast");
}

// The object must be in place before it is enabled: its position is read once here and not
// followed afterwards.
void Explosion::onEnable() {
    const engine::Vector3 centre = transform().position();
    CameraEffects::Shake(ShakeForce, centre);
    PlayRandomSoundAt(engine(), Sounds, centre);
    const auto radius = static_cast<float>(Radius);
    pushBodiesAround(engine(), centre, radius, static_cast<float>(Force));
}

} // namespace OrdnexWeaponSystem
