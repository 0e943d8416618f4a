#include "rewards/OneTimeOffer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void OneTimeOffer::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("oneTime", oneTime);
    r.field("afterreward", afterreward);
    r.method("Claim", &OneTimeOffer::Claim);
    r.method("closeOneTime", &OneTimeOffer::closeOneTime);
}

void OneTimeOffer::start() {
    if (profile::store(engine()).getInt(profile::keys::onetime) != 1) return;
    if (engine::SceneObject* o = oneTime.get()) o->setActive(true);
    if (engine::SceneObject* o = afterreward.get()) o->setActive(true);
}

void OneTimeOffer::Claim() {
    engine::PrefStore& store = profile::store(engine());
    if (engine::SceneObject* o = afterreward.get()) o->setActive(false);
    if (store.getInt(profile::keys::onetime) != 1) return; // claimed already
    engine::PrefStore::Transaction tx(store);              // the reward and its claim, together
    profile::addInt(store, profile::keys::Coins, 2500);
    profile::addInt(store, profile::keys::Diamonds, 100);
    profile::addInt(store, profile::keys::Skinstars, 5);
    store.setInt(profile::keys::onetime, 0);
}

void OneTimeOffer::closeOneTime() {
    if (engine::SceneObject* o = oneTime.get()) o->setActive(false);
    profile::store(engine()).setInt(profile::keys::onetime, 0);
}
