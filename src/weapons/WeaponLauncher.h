#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "weapons/WeaponBase.h"

#include <string>
#include <vector>

namespace OrdnexWeaponSystem {

// One weapon of an aircraft: the fire cycle (cadence, ammunition, spread, projectiles per shot, launch
// points in rotation), muzzle flashes, ejected shells, lock-on for homing projectiles, the spinning
// barrel, and the crosshair and lock-on marks in the overlay. Only the controller's current launcher aims,
// locks, spins and draws.
class WeaponLauncher : public WeaponBase {
    VOLANTIS_COMPONENT(WeaponLauncher)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onGui() override;

    // One attempt to fire. A shot needs ammunition and a clock past nextFireTime + FireRate; since a shot
    // both sets nextFireTime to the clock and then adds FireRate, shots end up two periods apart.
    void Shoot();
    // Restarts the lock timer and drops the lock-on target.
    void Unlock();

    // Power-up choices: each resumes the game and closes the choice screen.
    void FrontAttack();
    void SideAttack();
    void AttackSpeed();
    void AttackBoost();

    bool OnActive = false;
    bool Seeker = false;
    float AimDirection = 0.8f; // minimum cosine to lock and mark a target
    int MaxAimRange = 10000;
    std::vector<engine::Ref<engine::SceneObject>> MissileOuter;
    std::vector<engine::Ref<engine::SceneObject>> MissileOuter2; // front attack
    std::vector<engine::Ref<engine::SceneObject>> MissileOuter3; // side attack
    engine::Ref<engine::SceneObject> Missile;                    // projectile template
    float FireRate = 0.1f;
    float Spread = 1.0f;
    float ForceShoot = 8000.0f;
    int NumBullet = 1;
    int Ammo = 10;
    bool InfinityAmmo = false;
    bool ShowHUD = true;
    bool ShowCrosshair = true;
    std::string CrosshairTexture;    // texture name
    std::string TargetLockOnTexture; // texture name
    float DistanceLock = 200.0f;
    float TimeToLock = 2.0f;
    engine::Ref<engine::SceneObject> Shell; // template
    float ShellLifeTime = 4.0f;
    std::vector<engine::Ref<engine::SceneObject>> ShellOuter;
    int ShellOutForce = 300;
    engine::Ref<engine::SceneObject> Muzzle; // template
    float MuzzleLifeTime = 2.0f;
    engine::Vector3 ShakeForce{0.0f, 1.0f, 0.0f};
    std::vector<std::string> SoundGun; // clip names, one drawn per shot
    std::string SoundReloading;        // clip name
    float timetolockcount = 0.0f;
    float nextFireTime = 0.0f;
    engine::Ref<engine::SceneObject> target; // lock-on target handed to every projectile
    engine::Vector3 torqueTemp;
    float reloadTimeTemp = 0.0f;
    engine::Ref<engine::SoundSource> audioSource;
    engine::Ref<engine::SceneObject> CrosshairObject; // template of an optional 3D crosshair
    engine::Ref<engine::SceneObject> crosshair;
    engine::Ref<engine::SceneObject> Bonus1;
    engine::Ref<engine::SceneObject> Bonus2;
    engine::Ref<engine::SceneObject> Bonus3;
    engine::Ref<engine::SceneObject> Bonus4;
    engine::Ref<engine::SceneObject> Bonus5;
    engine::Ref<engine::SceneObject> Bonus6;
    engine::Ref<engine::SceneObject> Bonus7;
    engine::Ref<engine::SceneObject> BonusScreen;
    engine::Vector3 AimPoint;
    engine::Ref<engine::Camera> CurrentCamera;
    engine::Vector3 crosshairPos; // smoothed screen position
    int currentOuter = 0;
    // Damage the flight's power-ups add to every projectile this launcher fires. It belongs to the
    // launcher of this flight only: the projectile template is never changed.
    int addedDamage = 0;

private:
    float clock() const;
    // A target inside the lock cone and range: its distance, or a negative value when it is outside.
    float lockDistance(const engine::SceneObject& candidate) const;
    void lockOn();
    void spawnMuzzle(engine::SceneObject& launchPoint, bool attachToPoint);
    void spawnProjectile(const engine::Vector3& position);
    void ejectShell();
    void drawLockOnMark(const engine::SceneObject& candidate);
    void drawCrosshair();
    void closeBonusScreen();
};

} // namespace OrdnexWeaponSystem
