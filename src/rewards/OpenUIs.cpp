/*
 * Shows the panel set in rewardsUi when the message arrives; with no panel set, the call does
 * nothing.
 */
#include "rewards/OpenUIs.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "rewards/RewardMessages.h"

void OpenUIs::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.field("rewardsUi", rewardsUi).help("The panel this button shows");
    r.method(msgs::OpenRewardsUI, &OpenUIs::OpenRewardsUI);
}

void OpenUIs::OpenRewardsUI() {
    if (engine::SceneObject* o = rewardsUi.get()) o->setActive(true);
}
