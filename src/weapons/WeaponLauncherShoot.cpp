// The fire cycle of WeaponLauncher.

#include "weapons/WeaponLauncher.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "weapons/CameraEffects.h"
#include "weapons/DamageBase.h"
#include "weapons/WeaponSystem.h"

#include <cmath>

namespace OrdnexWeaponSystem {
void WeaponLauncher::Shoot() {
    // Ammo is refilled on each call, before the rate test, so the decrement below leaves it at 0
    // after a shot and the next call sets it to 1 again.
    if (InfinityAmmo)
        Ammo = 1;
    else if (Ammo < 1)
        return;
    // Together with the FireRate added at the end of a shot, this puts shots more than twice
    // FireRate apart: with 0.1, a shot at 10.0 leaves nextFireTime at 10.1 and the next one passes
    // after 10.2.
    if (!(clock() > nextFireTime + FireRate)) return;

    CameraEffects::Shake(ShakeForce, transform().position());
    nextFireTime = clock();
    torqueTemp = TorqueSpeedAxis;
    Ammo -= 1;

    engine::SceneObject* launchPoint = &object();
    const bool fromOuters = !MissileOuter.empty();
    if (fromOuters) {
        // FrontAttack and SideAttack swap MissileOuter for another list, so an index kept from a
        // longer list may no longer fit and restarts at 0.
        if (currentOuter < 0 || currentOuter >= static_cast<int>(MissileOuter.size())) currentOuter = 0;
        // An empty entry falls back to the launcher's own object, but still uses up its turn in
        // the rotation.
        if (engine::SceneObject* outer = MissileOuter[static_cast<std::size_t>(currentOuter)].get())
            launchPoint = outer;
        currentOuter += 1;
        if (currentOuter >= static_cast<int>(MissileOuter.size())) currentOuter = 0;
    }

    spawnMuzzle(*launchPoint, fromOuters);
    // Missile is tested here because spawnProjectile dereferences it unchecked. Without a template
    // the shot still costs ammunition and still makes its flash, shell and sound.
    for (int i = 0; i < NumBullet && Missile; ++i) spawnProjectile(launchPoint->transform().position());
    ejectShell();

    if (!SoundGun.empty() && audioSource) {
        // The upper bound is excluded, so the pick is a valid index.
        const int pick = engine().random().rangeExclusive(0, static_cast<int>(SoundGun.size()));
        audioSource->playOneShot(SoundGun[static_cast<std::size_t>(pick)]);
    }
    nextFireTime += FireRate;
}

void WeaponLauncher::spawnMuzzle(engine::SceneObject& launchPoint, bool attachToPoint) {
    engine::SceneObject* templ = Muzzle.get();
    if (!templ) return;
    engine::SceneObject* flash = WeaponSystem::Spawn(engine(), *templ, launchPoint.transform().position(),
                                                     launchPoint.transform().rotation(), MuzzleLifeTime);
    // Spawn returns null while a registered pool has not started; the flash is then skipped and
    // the shot goes on.
    if (!flash) return;
    // Carried along with the aircraft.
    flash->transform().setParent(attachToPoint ? &launchPoint.transform() : &transform(), true);
}

void WeaponLauncher::spawnProjectile(const engine::Vector3& position) {
    engine::Random& random = engine().random();
    // Spread is in hundredths of the unit forward vector: a Spread of 4 shifts each axis by up to
    // 0.04, roughly 2.3 degrees. Every projectile of a volley draws its own deviation.
    const engine::Vector3 deviation{random.range(-Spread, Spread) / 100.0f,
                                    random.range(-Spread, Spread) / 100.0f,
                                    random.range(-Spread, Spread) / 100.0f};
    const engine::Vector3 direction = transform().forward() + deviation;
    const engine::Quaternion rotation = engine::Quaternion::lookRotation(direction);
    engine::SceneObject* shot = WeaponSystem::Spawn(engine(), *Missile, position, rotation);
    if (!shot) return;

    if (DamageBase* damage = shot->getComponent<DamageBase>()) {
        // A pooled projectile may still carry the bonus of its last flight, so just the difference
        // is added. With a base of 10 and a bonus of 3 it becomes 13; reused at a bonus of 5 it
        // gains 2 and becomes 15, not 18.
        damage->Damage += addedDamage - damage->PowerUpDamage;
        damage->PowerUpDamage = addedDamage;
        damage->Owner = Owner;
        damage->TargetTag = TargetTag;
        damage->IgnoreTag = IgnoreTag;
        damage->IgnoreSelf(&object());
    }
    if (WeaponBase* mover = shot->getComponent<WeaponBase>()) {
        mover->Owner = Owner;
        mover->Target = target;
        mover->TargetTag = TargetTag;
        mover->IgnoreTag = IgnoreTag;
    }
    if (RigidbodyProjectile) {
        if (engine::RigidBody* body = shot->getComponent<engine::RigidBody>()) {
            // The shot starts with its owner's velocity, so it keeps pace with a moving aircraft
            // before the launch force adds to it. This has to come before addForce, as setting the
            // velocity replaces what the body had.
            if (engine::SceneObject* owner = Owner.get())
                if (engine::RigidBody* ownerBody = owner->getComponent<engine::RigidBody>())
                    body->setVelocity(ownerBody->velocity());
            body->addForce(direction * ForceShoot, engine::ForceMode::Force);
        }
    }
    shot->transform().setRotation(engine::Quaternion::lookRotation(direction));
}

void WeaponLauncher::ejectShell() {
    engine::SceneObject* templ = Shell.get();
    if (!templ) return;
    engine::SceneObject* point = &object();
    if (!ShellOuter.empty()) {
        // The modulo lets ShellOuter be shorter than MissileOuter: index 3 with two shell points
        // uses entry 1. Shoot has already advanced currentOuter by now.
        const std::size_t i = static_cast<std::size_t>(currentOuter) % ShellOuter.size();
        if (engine::SceneObject* outer = ShellOuter[i].get()) point = outer;
    }
    const engine::Quaternion spin = engine().random().rotation();
    engine::SceneObject* shell =
        WeaponSystem::Spawn(engine(), *templ, point->transform().position(), spin, ShellLifeTime);
    if (!shell) return;
    if (engine::RigidBody* body = shell->getComponent<engine::RigidBody>())
        body->addForce(point->transform().forward() * static_cast<float>(ShellOutForce),
                       engine::ForceMode::Force);
}

} // namespace OrdnexWeaponSystem
