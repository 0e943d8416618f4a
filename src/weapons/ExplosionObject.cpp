/*
 * Turns the enabling of an object into a blast with flying debris. onEnable() reads the centre
 * once, gives the shake and the sound, then calls throwPiece() Num times. Each call draws its own
 * place, rotation, size and push from the engine's random source, so the pieces differ although
 * they share one template and one lifetime.
 */
#include "weapons/ExplosionObject.h"

#include "platform/core/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"
#include "weapons/CameraEffects.h"
#include "weapons/SoundAt.h"
#include "weapons/WeaponSystem.h"

#include <cmath>

namespace OrdnexWeaponSystem {

void ExplosionObject::reflect(engine::Reflector& r) {
    r.field("Force", Force).help("Bound of each piece's random push, per axis");
    r.field("DebrisTemplate", DebrisTemplate).help("Template of the pieces");
    r.field("Num", Num, {0, 64}).help("Pieces thrown per blast");
    r.field("Scale", Scale, {0, 100})
        .help("Size of the pieces (with RandomScale, the bound of a random size)");
    r.field("Sounds", Sounds).help("Clips, one drawn per blast");
    r.field("LifeTimeObject", LifeTimeObject).help("Seconds the pieces last");
    r.field("RandomScale", RandomScale).help("Draw each piece's size between 1 and Scale");
    r.field("ShakeForce", ShakeForce).help("Camera shake of the blast");
}

void ExplosionObject::onEnable() {
    const engine::Vector3 centre = transform().position();
    CameraEffects::Shake(ShakeForce, centre);
    PlayRandomSoundAt(engine(), Sounds, centre);
    engine::SceneObject* templ = DebrisTemplate.get();
    // Without a template the blast still shakes and sounds; it just throws nothing.
    if (!templ) return;
    for (int n = 0; n < Num; ++n) throwPiece(*templ, centre);
}

void ExplosionObject::throwPiece(engine::SceneObject& templ, const engine::Vector3& centre) {
    engine::Random& random = engine().random();
    // Pieces start up to 1.9 above the centre but at most 1.0 below or aside.
    const int i = random.rangeInclusive(-10, 9);
    const int j = random.rangeInclusive(-10, 19);
    const int k = random.rangeInclusive(-10, 9);
    // The whole numbers become steps of a tenth: draws of 5, 19 and -10 give an offset of (0.5,
    // 1.9, -1.0).
    const engine::Vector3 offset =
        engine::Vector3(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)) / 10.0f;
    const engine::Quaternion rotation = random.rotation();
    engine::SceneObject* piece =
        WeaponSystem::Spawn(engine(), templ, centre + offset, rotation, LifeTimeObject);
    // A spawn may yield no object; this piece is then skipped and the loop in onEnable() goes on
    // with the next.
    if (!piece) return;
    // The upper bound is left out of the draw: a Scale of 20 gives whole sizes from 1 to 19, the
    // same on all three axes.
    const int s = RandomScale ? random.rangeExclusive(1, Scale) : Scale;
    // With RandomScale off, a Scale of 0 leaves the piece at the size it was spawned with.
    if (s > 0) {
        const auto f = static_cast<float>(s);
        piece->transform().setLocalScale({f, f, f});
    }
    // Each axis is drawn on its own and in both directions: a Force.y of 100 gives anything from
    // -100 to 100. An axis left at 0 gets no push, and a piece without a body is left where it was
    // spawned.
    if (auto* body = piece->getComponent<engine::RigidBody>())
        body->addForce({random.range(-Force.x, Force.x), random.range(-Force.y, Force.y),
                        random.range(-Force.z, Force.z)});
}

} // namespace OrdnexWeaponSystem
