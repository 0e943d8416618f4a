#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "scenes/StageObjects.h"

#include <string>

// Keeps its object on the player's aircraft: every physics step it moves to the object at TargetPath in the
// scene it is in, finding it again when that object is gone (a scene kept across loads meets a new aircraft
// in every scene). Its own colliders pass through the aircraft's, and are off while there is no aircraft,
// so a trigger riding along sees the world around the aircraft and never the aircraft itself.
class TrackPlayer : public engine::Component {
    VOLANTIS_COMPONENT(TrackPlayer)
public:
    void reflect(engine::Reflector& r) override;
    void fixedUpdate() override;

    std::string TargetPath{paths::PlayerAircraft};

    engine::SceneObject* target() const { return target_.get(); }

private:
    void setColliders(engine::SceneObject* target);

    engine::Ref<engine::SceneObject> target_;
    engine::Ref<engine::SceneObject> ignored_; // the tree the colliders were last told to pass through
    bool collidersOn_ = true;
};
