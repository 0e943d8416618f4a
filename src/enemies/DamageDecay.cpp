/*
 * Switches damage objects on and off by comparing the hit points with one limit per object. start
 * finds the DamageManager, and update repeats the comparison, so rising hit points hide an effect
 * again.
 */
#include "enemies/DamageDecay.h"

#include "platform/reflect/Reflector.h"
#include "weapons/DamageManager.h"

namespace VolantisKit {

void DamageDecay::reflect(engine::Reflector& r) {
    r.field("damage", damage).help("Whose hit points it watches; found on the object or a parent");
    r.field("DamageLowerThan", DamageLowerThan).help("Entry i: hit points below which DecayObject i shows");
    r.field("DecayObject", DecayObject).help("Damage shown (smoke, fire), one per entry of DamageLowerThan");
}

void DamageDecay::start() {
    damage = object().getComponent<OrdnexWeaponSystem::DamageManager>();
    if (!damage) damage = object().getComponentInParent<OrdnexWeaponSystem::DamageManager>();
}

void DamageDecay::update() {
    const OrdnexWeaponSystem::DamageManager* d = damage.get();
    if (!d || DecayObject.empty() || DecayObject.size() != DamageLowerThan.size()) return;
    // Hiding comes first so that showing wins for an object listed twice: with limits 450 and 200
    // and 300 hit points, 200 hides it and 450 shows it. Hit points equal to a limit change
    // nothing.
    for (std::size_t i = 0; i < DecayObject.size(); ++i)
        if (DamageLowerThan[i] < d->HP)
            if (engine::SceneObject* o = DecayObject[i].get()) o->setActive(false);
    for (std::size_t i = 0; i < DecayObject.size(); ++i)
        if (d->HP < DamageLowerThan[i])
            if (engine::SceneObject* o = DecayObject[i].get()) o->setActive(true);
}

} // namespace VolantisKit
