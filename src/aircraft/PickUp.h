#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace VolantisKit {

// What the three pick-up components share: they fly to the player's aircraft like a magnet, vanish with an
// effect when it touches them and end by themselves after their lifetime.
class PickUp : public engine::Component {
public:
    void reflect(engine::Reflector& r) override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    static constexpr float MagnetSpeed = 500.0f;  // world units a second
    static constexpr float EffectLifeTime = 3.0f; // an unpooled effect's

    engine::Ref<engine::SceneObject> pickupEffect; // template
    engine::Ref<engine::SceneObject> Plane;

protected:
    virtual float lifetime() const = 0;
    // Whether the effect is spawned before the pick-up removes itself (the order shows in the effect's
    // frame of birth only).
    virtual bool effectFirst() const = 0;

private:
    void spawnEffect();
};

} // namespace VolantisKit
