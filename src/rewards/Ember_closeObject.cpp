/*
 * Switches off the object this component sits on when the Close message arrives; nothing here
 * switches it back on.
 */
#include "rewards/Ember_closeObject.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "rewards/RewardMessages.h"

namespace Quillory::Rewards {

void Ember_closeObject::reflect(engine::Reflector& r) {
    Component::reflect(r);
    r.method(msgs::Close, &Ember_closeObject::Close);
}

void Ember_closeObject::Close() { object().setActive(false); }

} // namespace Quillory::Rewards
