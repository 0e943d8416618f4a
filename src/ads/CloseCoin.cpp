/*
 * Checks the DoubleC flag on every update and, while it is 1, switches the Coins object off,
 * provided the reference still leads to one.
 */
#include "ads/CloseCoin.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void CloseCoin::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("Coins", Coins).help("Hidden when this panel closes");
}

void CloseCoin::update() {
    if (profile::get(profile::store(engine()), profile::keys::DoubleC) != 1) return;
    if (engine::SceneObject* c = Coins.get()) c->setActive(false);
}
