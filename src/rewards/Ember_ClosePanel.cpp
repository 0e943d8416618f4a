/*
 * Climbs from the clicked object through four parents and hides the one it reaches; when the chain
 * ends sooner, nothing is hidden.
 */
#include "rewards/Ember_ClosePanel.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "rewards/RewardMessages.h"

namespace Quillory::Rewards {

void Ember_ClosePanel::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.method(msgs::OnPointerClick, &Ember_ClosePanel::OnPointerClick);
}

void Ember_ClosePanel::OnPointerClick() {
    engine::SceneObject* o = &object();
    for (int i = 0; i < 4 && o; ++i) o = o->parent();
    if (o) o->setActive(false);
}

} // namespace Quillory::Rewards
