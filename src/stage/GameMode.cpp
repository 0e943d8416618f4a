#include "stage/GameMode.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void GameMode::reflect(engine::Reflector& r) {
    r.field("enemy", enemy);
    r.field("friend", friend_);
    r.field("wave", wave);
    r.field("Text", Text);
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
    default: break;
    }
}
