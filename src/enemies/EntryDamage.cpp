#include "enemies/EntryDamage.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "scenes/StageObjects.h"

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
    // Power-ups last for their flight and never touch a template. Older builds raised the templates and
    // kept the count here for the next stage start to take off again; in a new process the templates are
    // fresh, so the count is cleared without lowering anything.
    if (profile::has(prefs, keys::addedDmg)) profile::erase(prefs, keys::addedDmg);
}
