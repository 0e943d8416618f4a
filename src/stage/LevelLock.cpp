/*
 * Checks the chosen stage against the profile at each update, so a new choice or a fresh unlock
 * shows without any event.
 */
#include "stage/LevelLock.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"

void LevelLock::reflect(engine::Reflector& r) {
    r.field("ButtonDM", ButtonDM).help("The deathmatch button, interactable while the chosen stage is open");
    r.field("ButtonSM", ButtonSM).help("The story mode button, interactable while the chosen stage is open");
    r.field("SM", SM).help("Story mode, hidden on the last stage until its unlock is saved");
    r.field("Locked", Locked).help("Cover shown while the chosen stage is locked");
}

void LevelLock::update() {
    const engine::PrefStore& s = profile::store(engine());
    const int index = profile::get(s, profile::keys::activescene);
    // Guards the array access. An index outside the list leaves the buttons and the cover as they
    // last were.
    if (index >= 0 && index < static_cast<int>(profile::Stages.size())) {
        const bool open = profile::stageOpen(s, profile::Stages[static_cast<std::size_t>(index)]);
        for (engine::Button* b : {ButtonDM.get(), ButtonSM.get()})
            if (b) b->interactable = open;
        if (engine::SceneObject* cover = Locked.get()) cover->setActive(!open);
    }
    // Index 5 is paired with stage key 6, and a value other than 1 hides story mode. With any
    // other index SM is shown.
    const bool lastLocked = index == 5 && profile::get(s, profile::keys::stageUnlocked(6)) != 1;
    if (engine::SceneObject* sm = SM.get()) sm->setActive(!lastLocked);
}
