/*
 * Writes the selected stage's map name to a label on every frame.
 */
#include "stage/NameManager.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"

#include <string>

void NameManager::reflect(engine::Reflector& r) {
    r.field("MapName", MapName).help("Shows the stage's name");
}

void NameManager::update() {
    // The stored index counts from 0 and stages from 1: activescene 0 looks up stage 1. A number
    // without a stage leaves the label unchanged.
    const profile::Stage* stage =
        profile::stageByNumber(profile::get(profile::store(engine()), profile::keys::activescene) + 1);
    if (!stage) return;
    if (engine::Text* t = MapName.get()) t->setText(std::string(stage->mapName));
}
