/*
 * Shows a reward offer while a profile flag is 1 and clears the flag once the player answers. The
 * flag is read only in start; Claim and closeOneTime both set it to 0, so a later start leaves the
 * offer alone.
 */
#include "rewards/OneTimeOffer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "rewards/RewardMessages.h"

void OneTimeOffer::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("oneTime", oneTime).help("The offer, shown while it can be claimed");
    r.field("afterreward", afterreward).help("Shown after the claim");
    r.method(msgs::Claim, &OneTimeOffer::Claim);
    r.method(msgs::closeOneTime, &OneTimeOffer::closeOneTime);
}

void OneTimeOffer::start() {
    // With any other value both objects stay as the scene has them.
    if (profile::get(profile::store(engine()), profile::keys::onetime) != 1) return;
    if (engine::SceneObject* o = oneTime.get()) o->setActive(true);
    if (engine::SceneObject* o = afterreward.get()) o->setActive(true);
}

void OneTimeOffer::Claim() {
    engine::PrefStore& store = profile::store(engine());
    if (engine::SceneObject* o = afterreward.get()) o->setActive(false);
    profile::addBalance(store, profile::keys::Coins, 2500);
    profile::addBalance(store, profile::keys::Diamonds, 100);
    profile::addBalance(store, profile::keys::Skinstars, 5);
    profile::set(store, profile::keys::onetime, 0);
}

void OneTimeOffer::closeOneTime() {
    if (engine::SceneObject* o = oneTime.get()) o->setActive(false);
    // Nothing is granted on this path, so a declined offer is gone until something sets the flag
    // to 1 again.
    profile::set(profile::store(engine()), profile::keys::onetime, 0);
}
