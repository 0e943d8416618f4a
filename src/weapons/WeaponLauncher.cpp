#include "weapons/WeaponLauncher.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "weapons/DamageBase.h"
#include "weapons/FinderPool.h"
#include "weapons/WeaponMessages.h"
#include "weapons/WeaponSystem.h"

namespace OrdnexWeaponSystem {

void WeaponLauncher::reflect(engine::Reflector& r) {
    WeaponBase::reflect(r);
    r.field("OnActive", OnActive);
    r.field("Seeker", Seeker);
    r.field("AimDirection", AimDirection);
    r.field("MaxAimRange", MaxAimRange);
    r.field("MissileOuter", MissileOuter);
    r.field("MissileOuter2", MissileOuter2);
    r.field("MissileOuter3", MissileOuter3);
    r.field("Missile", Missile);
    r.field("FireRate", FireRate);
    r.field("Spread", Spread);
    r.field("ForceShoot", ForceShoot);
    r.field("NumBullet", NumBullet);
    r.field("Ammo", Ammo);
    r.field("InfinityAmmo", InfinityAmmo);
    r.field("ShowHUD", ShowHUD);
    r.field("ShowCrosshair", ShowCrosshair);
    r.field("CrosshairTexture", CrosshairTexture);
    r.field("TargetLockOnTexture", TargetLockOnTexture);
    r.field("DistanceLock", DistanceLock);
    r.field("TimeToLock", TimeToLock);
    r.field("Shell", Shell);
    r.field("ShellLifeTime", ShellLifeTime);
    r.field("ShellOuter", ShellOuter);
    r.field("ShellOutForce", ShellOutForce);
    r.field("Muzzle", Muzzle);
    r.field("MuzzleLifeTime", MuzzleLifeTime);
    r.field("ShakeForce", ShakeForce);
    r.field("SoundGun", SoundGun);
    r.field("SoundReloading", SoundReloading);
    r.field("timetolockcount", timetolockcount);
    r.field("nextFireTime", nextFireTime);
    r.field("target", target);
    r.field("torqueTemp", torqueTemp);
    r.field("reloadTimeTemp", reloadTimeTemp);
    r.field("audioSource", audioSource);
    r.field("CrosshairObject", CrosshairObject);
    r.field("crosshair", crosshair);
    r.field("Bonus1", Bonus1);
    r.field("Bonus2", Bonus2);
    r.field("Bonus3", Bonus3);
    r.field("Bonus4", Bonus4);
    r.field("Bonus5", Bonus5);
    r.field("Bonus6", Bonus6);
    r.field("Bonus7", Bonus7);
    r.field("BonusScreen", BonusScreen);
    r.field("AimPoint", AimPoint);
    r.field("CurrentCamera", CurrentCamera);
    r.field("crosshairPos", crosshairPos);
    r.field("currentOuter", currentOuter);
    r.method(msgs::Shoot, &WeaponLauncher::Shoot);
    r.method(msgs::Unlock, &WeaponLauncher::Unlock);
    r.method(msgs::FrontAttack, &WeaponLauncher::FrontAttack);
    r.method(msgs::SideAttack, &WeaponLauncher::SideAttack);
    r.method(msgs::AttackSpeed, &WeaponLauncher::AttackSpeed);
    r.method(msgs::AttackBoost, &WeaponLauncher::AttackBoost);
}

float WeaponLauncher::clock() const { return static_cast<float>(time().time()); }

void WeaponLauncher::start() {
    FireRate -= profile::get(profile::store(engine()), profile::keys::qAttackSpeed);
    if (!Owner) Owner = &transform().root().object();
    audioSource = object().getComponent<engine::SoundSource>();
    if (!audioSource) audioSource = &object().addComponent<engine::SoundSource>();
    if (engine::SceneObject* templ = CrosshairObject.get())
        crosshair = &engine().instantiate(*templ, transform().position(), templ->transform().rotation());
    if (!WeaponSystem::Finder)
        engine::Log::line(
            "WeaponLauncher on " + object().path() +
            ": this scene has no WeaponSystemManager with a FinderPool; seeking weapons cannot lock");
}

void WeaponLauncher::Unlock() {
    timetolockcount = clock();
    target = nullptr;
}

void WeaponLauncher::fixedUpdate() {
    if (!OnActive) return;
    AimPoint = transform().position() + transform().forward() * static_cast<float>(MaxAimRange);
}

void WeaponLauncher::update() {
    if (!OnActive) return;
    const float dt = time().deltaTime();
    if (engine::SceneObject* barrel = TorqueObject.get()) {
        barrel->transform().rotateLocal(torqueTemp * dt);
        torqueTemp = engine::Vector3::lerp(torqueTemp, engine::Vector3::zero(), dt);
    }
    if (Seeker) {
        lockOn();
    } else if (!InfinityAmmo && Ammo <= 0) {
        // No timed reload: ammunition only comes back through pick-ups and power-ups.
        reloadTimeTemp = clock();
        if (!SoundReloading.empty() && audioSource) audioSource->playOneShot(SoundReloading);
    }
}

float WeaponLauncher::lockDistance(const engine::SceneObject& candidate) const {
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = candidate.transform().position();
    const float c = engine::Vector3::dot((to - from).normalized(), transform().forward());
    const float d = engine::Vector3::distance(from, to);
    return c >= AimDirection && d < DistanceLock ? d : -1.0f;
}

void WeaponLauncher::lockOn() {
    FinderPool* finder = WeaponSystem::Finder.get();
    if (!finder) return;
    const bool lockAllowed = timetolockcount + TimeToLock < clock();
    for (const std::string& tag : TargetTag) {
        TargetCollector* list = finder->FindTargetTag(tag);
        if (!list) continue;
        double nearest = 2147483648.0;
        for (const engine::Ref<engine::SceneObject>& ref : list->Targets) {
            engine::SceneObject* candidate = ref.get();
            if (!candidate || !lockAllowed) continue;
            const float d = lockDistance(*candidate);
            if (d >= 0.0f && nearest > d) {
                target = candidate;
                nearest = d;
            }
        }
    }
}

} // namespace OrdnexWeaponSystem
