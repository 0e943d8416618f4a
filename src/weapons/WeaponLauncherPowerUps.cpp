// The power-up choices of the bonus screen, bound to its panels.

#include "weapons/WeaponLauncher.h"

#include "platform/core/Engine.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "scenes/StageObjects.h"
#include "weapons/Damage.h"

namespace OrdnexWeaponSystem {
namespace {

// The weapons whose projectile templates the damage boost raises.
constexpr std::string_view BoostedWeapons[] = {paths::PlayerMinigun, paths::PlayerRocketA2,
                                               paths::PlayerRocket};

} // namespace

void WeaponLauncher::closeBonusScreen() {
    for (auto* panel : {&Bonus1, &Bonus2, &Bonus3, &Bonus4, &Bonus5, &Bonus6, &Bonus7, &BonusScreen})
        if (engine::SceneObject* o = panel->get()) o->setActive(false);
}

void WeaponLauncher::FrontAttack() {
    engine().time().setTimeScale(1.0f);
    MissileOuter = MissileOuter2;
    closeBonusScreen();
}

void WeaponLauncher::SideAttack() {
    engine().time().setTimeScale(1.0f);
    FireRate -= 0.003f;
    Spread = 4.0f;
    MissileOuter = MissileOuter3;
    closeBonusScreen();
}

void WeaponLauncher::AttackSpeed() {
    engine().time().setTimeScale(1.0f);
    FireRate -= 0.005f;
    closeBonusScreen();
}

void WeaponLauncher::AttackBoost() {
    engine().time().setTimeScale(1.0f);
    for (std::string_view path : BoostedWeapons) {
        engine::SceneObject* weapon = scene().find(path);
        WeaponLauncher* launcher = weapon ? weapon->getComponent<WeaponLauncher>() : nullptr;
        engine::SceneObject* templ = launcher ? launcher->Missile.get() : nullptr;
        // Through the base: inside Damage the name Damage means the class.
        if (DamageBase* damage = templ ? templ->getComponent<Damage>() : nullptr) damage->Damage += 1;
    }
    profile::add(profile::store(engine()), profile::keys::addedDmg, 1);
    closeBonusScreen();
}

} // namespace OrdnexWeaponSystem
