// The power-up choices of the bonus screen, bound to its panels.

#include "weapons/WeaponLauncher.h"

#include "platform/core/Engine.h"
#include "scenes/StageObjects.h"

namespace OrdnexWeaponSystem {
namespace {

// The weapons whose projectiles the damage boost raises, for the rest of the flight.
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
        if (WeaponLauncher* launcher = weapon ? weapon->getComponent<WeaponLauncher>() : nullptr)
            launcher->addedDamage += 1;
    }
    closeBonusScreen();
}

} // namespace OrdnexWeaponSystem
