/*
 * Uses the same saved Tutorial value as the first tutorial: 0 means that one is unfinished, 1 that
 * this one is due, and 2 that both are done.
 */
#include "stage/Tutorial2.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/StageMessages.h"

namespace keys = profile::keys;

void Tutorial2::reflect(engine::Reflector& r) {
    r.field("GameTutorial", GameTutorial).help("The tutorial overlay");
    r.method(msgs::Tut2Ended, &Tutorial2::Tut2Ended);
}

void Tutorial2::start() {
    engine::PrefStore& s = profile::store(engine());
    const int stage = profile::get(s, keys::Tutorial);
    engine::SceneObject* overlay = GameTutorial.get();
    // Any other value leaves the overlay as the scene set it.
    if (stage == 0 || stage == 2) {
        if (overlay) overlay->setActive(false);
    } else if (stage == 1) {
        if (overlay) overlay->setActive(true);
        // Unlocked on showing, so the skill set does not depend on Tut2Ended being reached.
        profile::set(s, keys::skillSetUnlocked(1), 1);
    }
}

void Tutorial2::Tut2Ended() {
    profile::set(profile::store(engine()), keys::Tutorial, 2);
    if (engine::SceneObject* o = GameTutorial.get()) o->setActive(false);
}
