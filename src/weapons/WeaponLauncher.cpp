/*
 * Sets a launcher up at start and runs its continuous work while it is selected: the aim point in
 * fixedUpdate, then barrel spin and either lock-on or the empty check in update. OnActive gates
 * both steps and is rewritten each frame by WeaponController. For a seeker, lockOn takes
 * candidates from the scene's FinderPool, filters them with lockDistance and leaves the winner in
 * target. The lock timer ties this to Unlock, which restarts it.
 */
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
    // The base fields have to be registered too, or Owner, Target and the tag lists would be
    // missing from a launcher's reflected data.
    WeaponBase::reflect(r);
    r.field("OnActive", OnActive).help("Selected: it aims and draws its marks");
    r.field("Seeker", Seeker).help("Locks onto targets and hands them to its projectiles");
    r.field("AimDirection", AimDirection).help("Least cosine between aim and target to lock and mark it");
    r.field("MaxAimRange", MaxAimRange).help("Distance of the aim point ahead");
    r.field("MissileOuter", MissileOuter).help("Launch points used in turn; this object when empty");
    r.field("MissileOuter2", MissileOuter2).help("Launch points of the front attack");
    r.field("MissileOuter3", MissileOuter3).help("Launch points of the side attack");
    r.field("Missile", Missile).help("Projectile template");
    r.field("FireRate", FireRate).help("Half the seconds between shots (0.04 fires every 0.08 s)");
    r.field("Spread", Spread).help("Random aim deviation, hundredths");
    r.field("ForceShoot", ForceShoot).help("Launch force of a projectile launched by force");
    r.field("NumBullet", NumBullet).help("Projectiles per shot");
    r.field("Ammo", Ammo).help("Shots left");
    r.field("InfinityAmmo", InfinityAmmo).help("Never runs out");
    r.field("ShowHUD", ShowHUD).help("Draw the lock-on marks");
    r.field("ShowCrosshair", ShowCrosshair).help("Draw the crosshair");
    r.field("CrosshairTexture", CrosshairTexture).help("Crosshair texture");
    r.field("TargetLockOnTexture", TargetLockOnTexture).help("Lock-on mark texture");
    r.field("DistanceLock", DistanceLock).help("Locks onto targets nearer than this");
    r.field("TimeToLock", TimeToLock).help("Seconds on a target before the lock");
    r.field("Shell", Shell).help("Template of the casings thrown per shot");
    r.field("ShellLifeTime", ShellLifeTime).help("Seconds a casing lasts");
    r.field("ShellOuter", ShellOuter).help("Points the casings leave from, in turn");
    r.field("ShellOutForce", ShellOutForce).help("Push a casing is thrown with");
    r.field("Muzzle", Muzzle).help("Muzzle flash template");
    r.field("MuzzleLifeTime", MuzzleLifeTime).help("Seconds a muzzle flash lasts");
    r.field("ShakeForce", ShakeForce).help("Camera shake per shot");
    r.field("SoundGun", SoundGun).help("Clips, one drawn per shot");
    r.field("SoundReloading", SoundReloading).help("Clip played when out of ammunition");
    r.field("timetolockcount", timetolockcount).help("When the lock timer started, seconds");
    r.field("nextFireTime", nextFireTime).help("When it last fired, seconds");
    r.field("target", target).help("The locked target, handed to every projectile");
    r.field("torqueTemp", torqueTemp).help("Barrel spin now, dying away");
    r.field("reloadTimeTemp", reloadTimeTemp).help("When it last found itself empty, seconds");
    r.field("audioSource", audioSource).help("Plays its sounds; found or added on the object");
    r.field("CrosshairObject", CrosshairObject).help("Template of an optional 3D crosshair");
    r.field("crosshair", crosshair).help("The 3D crosshair made from CrosshairObject");
    r.field("Bonus1", Bonus1).help("Bonus card 1, hidden when a bonus is taken");
    r.field("Bonus2", Bonus2).help("Bonus card 2, hidden with the bonus screen");
    r.field("Bonus3", Bonus3).help("Bonus card 3, hidden with the bonus screen");
    r.field("Bonus4", Bonus4).help("Bonus card 4, hidden with the bonus screen");
    r.field("Bonus5", Bonus5).help("Bonus card 5, hidden with the bonus screen");
    r.field("Bonus6", Bonus6).help("Bonus card 6, hidden with the bonus screen");
    r.field("Bonus7", Bonus7).help("Bonus card 7, hidden with the bonus screen");
    r.field("BonusScreen", BonusScreen).help("The bonus screen's frame");
    r.field("AimPoint", AimPoint).help("Where it aims, world position");
    r.field("CurrentCamera", CurrentCamera).help("Camera the marks are drawn for");
    r.field("crosshairPos", crosshairPos).help("Crosshair's smoothed screen position");
    r.field("currentOuter", currentOuter).help("Index of the next launch point");
    // Binding these lets them be called by message name, without the sender knowing this class;
    // WeaponController calls Shoot directly instead.
    r.method(msgs::Shoot, &WeaponLauncher::Shoot);
    r.method(msgs::Unlock, &WeaponLauncher::Unlock);
    r.method(msgs::FrontAttack, &WeaponLauncher::FrontAttack);
    r.method(msgs::SideAttack, &WeaponLauncher::SideAttack);
    r.method(msgs::AttackSpeed, &WeaponLauncher::AttackSpeed);
    r.method(msgs::AttackBoost, &WeaponLauncher::AttackBoost);
}

float WeaponLauncher::clock() const { return static_cast<float>(time().time()); }

void WeaponLauncher::start() {
    // Applied once per launcher, to its own copy of the rate. Because shots end up two periods
    // apart, a bonus of 0.02 on a rate of 0.1 shortens the gap from 0.2 to 0.16 seconds.
    FireRate -= profile::get(profile::store(engine()), profile::keys::qAttackSpeed);
    // An Owner set beforehand is kept; otherwise the topmost object of the hierarchy, normally the
    // aircraft, counts as the shooter.
    if (!Owner) Owner = &transform().root().object();
    audioSource = object().getComponent<engine::SoundSource>();
    if (!audioSource) audioSource = &object().addComponent<engine::SoundSource>();
    // The crosshair starts at the launcher's position but keeps the template's own rotation, not
    // the launcher's.
    if (engine::SceneObject* templ = CrosshairObject.get())
        crosshair = &engine().instantiate(*templ, transform().position(), templ->transform().rotation());
    // Logged once at start, since lockOn returns silently without a finder and the cause would
    // otherwise be hard to find.
    if (!WeaponSystem::Finder)
        engine::Log::line(
            "WeaponLauncher on " + object().path() +
            ": this scene has no WeaponSystemManager with a FinderPool; seeking weapons cannot lock");
}

// With TimeToLock 2, an Unlock at clock 10 blocks any new lock until the clock has passed 12.
void WeaponLauncher::Unlock() {
    timetolockcount = clock();
    target = nullptr;
}

void WeaponLauncher::fixedUpdate() {
    // An unselected launcher keeps its last AimPoint, which goes stale as the aircraft moves on.
    if (!OnActive) return;
    AimPoint = transform().position() + transform().forward() * static_cast<float>(MaxAimRange);
}

void WeaponLauncher::update() {
    if (!OnActive) return;
    const float dt = time().deltaTime();
    if (engine::SceneObject* barrel = TorqueObject.get()) {
        barrel->transform().rotateLocal(torqueTemp * dt);
        // The lerp factor is the frame time, so a frame of 0.02 s removes 2 percent of the
        // remaining spin. The barrel therefore slows quickly at first and then ever more gently.
        torqueTemp = engine::Vector3::lerp(torqueTemp, engine::Vector3::zero(), dt);
    }
    // The empty check sits in the else branch, so a seeker never reaches it: it neither updates
    // reloadTimeTemp nor plays the reloading clip here.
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
    // Both vectors have unit length, so the dot product is the cosine of the angle off the nose: 1
    // is dead ahead, 0 is abeam. The default AimDirection of 0.8 accepts about 37 degrees to
    // either side.
    const float c = engine::Vector3::dot((to - from).normalized(), transform().forward());
    const float d = engine::Vector3::distance(from, to);
    // Zero is a valid distance, which is why rejection is signalled by -1 and the caller tests for
    // d >= 0. The cone's edge counts as inside, while a target exactly at DistanceLock does not.
    return c >= AimDirection && d < DistanceLock ? d : -1.0f;
}

void WeaponLauncher::lockOn() {
    FinderPool* finder = WeaponSystem::Finder.get();
    if (!finder) return;
    // Worked out once before the loops, so all candidates of this pass are judged against the same
    // moment.
    const bool lockAllowed = timetolockcount + TimeToLock < clock();
    for (const std::string& tag : TargetTag) {
        // The list is requested even while the timer still runs; only the candidates are skipped
        // until locking is allowed.
        TargetCollector* list = finder->FindTargetTag(tag);
        if (!list) continue;
        // The search starts afresh for every tag, so the last tag in TargetTag with a candidate in
        // reach decides. If the first tag offers one at 50 and the second one at 120, the second
        // becomes the target.
        double nearest = 2147483648.0;
        for (const engine::Ref<engine::SceneObject>& ref : list->Targets) {
            engine::SceneObject* candidate = ref.get();
            // Entries can outlive their objects, so each reference is checked before its transform
            // is read.
            if (!candidate || !lockAllowed) continue;
            const float d = lockDistance(*candidate);
            if (d >= 0.0f && nearest > d) {
                // Written only on a match: when nobody qualifies, the earlier lock stays until
                // Unlock drops it or another candidate replaces it. At equal distances the one
                // listed first wins.
                target = candidate;
                nearest = d;
            }
        }
    }
}

} // namespace OrdnexWeaponSystem
