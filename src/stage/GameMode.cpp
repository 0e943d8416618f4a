/*
 * Reads the saved mode once, at start, and hides the groups that belong to the other mode. It
 * never activates anything, so the scene must hold both groups switched on.
 */
#include "stage/GameMode.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void GameMode::reflect(engine::Reflector& r) {
    r.field("enemy", enemy).help("Deathmatch enemy spawners, hidden in story mode");
    r.field("friend", friend_).help("Deathmatch wingmen, hidden in story mode");
    r.field("wave", wave).help("The wave spawner, hidden in deathmatch");
    r.field("Text", Text).help("The wave texts, hidden in deathmatch");
}

void GameMode::start() {
    auto hide = [](engine::Ref<engine::SceneObject>& o) {
        if (engine::SceneObject* obj = o.get()) obj->setActive(false);
    };
    switch (profile::get(profile::store(engine()), profile::keys::GameMode)) {
    case 0:
        hide(wave);
        hide(Text);
        break;
    case 1:
        hide(friend_);
        hide(enemy);
        break;
    // Any other stored mode leaves all four groups as the scene has them.
    default: break;
    }
}
