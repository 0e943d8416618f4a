/*
 * Takes a stored damage bonus back out of the player's weapons when the scene starts. start looks
 * up the three weapon objects by path, follows each launcher to its missile template and lowers
 * that template's damage by the amount kept in the profile. It then sets the stored amount to 0,
 * and it also sets the Dcoin entry to 1.
 */
#include "enemies/EntryDamage.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "scenes/StageObjects.h"
#include "weapons/Damage.h"
#include "weapons/WeaponLauncher.h"

namespace keys = profile::keys;

void EntryDamage::reflect(engine::Reflector& r) {
    r.field("minigun", minigun).help("The player's gun; /Plane1/weapon_minigun when empty");
    r.field("rocketA2", rocketA2).help("The player's ultimate launcher; /Plane1/weapon_rocket_A2 when empty");
    r.field("rocket", rocket).help("The player's rocket launcher; /Plane1/weapon_rocket when empty");
}

void EntryDamage::start() {
    engine::PrefStore& prefs = profile::store(engine());
    profile::set(prefs, keys::Dcoin, 1);
    minigun = scene().find(paths::PlayerMinigun);
    rocketA2 = scene().find(paths::PlayerRocketA2);
    rocket = scene().find(paths::PlayerRocket);
    // Read once before the loop, so each weapon loses the same amount: with 20 stored, a template
    // at 50 goes to 30.
    const int added = profile::get(prefs, keys::addedDmg);
    // A missing weapon object skips its template; the others are still put right.
    for (const engine::Ref<engine::SceneObject>* weapon : {&minigun, &rocketA2, &rocket}) {
        const engine::SceneObject* o = weapon->get();
        const auto* launcher = o ? o->getComponent<OrdnexWeaponSystem::WeaponLauncher>() : nullptr;
        engine::SceneObject* templ = launcher ? launcher->Missile.get() : nullptr;
        // Through the base: inside Damage the name Damage means the class.
        if (OrdnexWeaponSystem::DamageBase* damage =
                templ ? templ->getComponent<OrdnexWeaponSystem::Damage>() : nullptr)
            damage->Damage -= added;
    }
    // Must follow the read above; with 0 stored, a later start subtracts nothing more.
    profile::set(prefs, keys::addedDmg, 0);
}
