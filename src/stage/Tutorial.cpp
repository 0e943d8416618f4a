/*
 * Hides the overlay at start if the saved Tutorial value is above 0, and saves 1 when the tutorial
 * ends. Nothing here shows the overlay, so the scene must supply it active.
 */
#include "stage/Tutorial.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/StageMessages.h"

namespace keys = profile::keys;

void Tutorial::reflect(engine::Reflector& r) {
    r.field("GameTutorial", GameTutorial).help("The tutorial overlay");
    r.method(msgs::TutEnded, &Tutorial::TutEnded);
}

void Tutorial::start() {
    if (profile::get(profile::store(engine()), keys::Tutorial) > 0)
        if (engine::SceneObject* o = GameTutorial.get()) o->setActive(false);
}

void Tutorial::TutEnded() {
    profile::set(profile::store(engine()), keys::Tutorial, 1);
    if (engine::SceneObject* o = GameTutorial.get()) o->setActive(false);
    object().setActive(false);
}
