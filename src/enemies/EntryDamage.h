#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Stage entry: the coin multiplier back to 1, and the damage the power-ups added to the player's shared
// projectile templates in the last stage taken off again.
class EntryDamage : public engine::Component {
    VOLANTIS_COMPONENT(EntryDamage)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;

    engine::Ref<engine::SceneObject> minigun;
    engine::Ref<engine::SceneObject> rocketA2;
    engine::Ref<engine::SceneObject> rocket;
};
