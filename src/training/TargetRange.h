#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace training {

// Targets that come back: one copy of `Target` (a template) stands at each child of this object, and a copy
// shot down (gone, or back in its pool) is replaced `RespawnDelay` seconds later. The practice range's drones
// and ground targets.
class TargetRange : public engine::Component {
    VOLANTIS_COMPONENT(TargetRange)
public:
    void reflect(engine::Reflector& r) override;
    void update() override;

    engine::Ref<engine::SceneObject> Target;
    float RespawnDelay = 3.0f;
    // Set for ground targets: each stands on whatever lies below its post (the world's ground).
    bool OnGround = false;

    // Targets standing now, for tests and the lessons.
    int standing() const;

private:
    struct Post {
        engine::Ref<engine::SceneObject> point;
        engine::Ref<engine::SceneObject> target;
        float wait = 0.0f; // seconds until a new target, once the last one fell
        bool placed = false;
    };
    std::vector<Post> posts_;
};

// A target still up: alive, shown and not being destroyed.
bool targetStanding(const engine::SceneObject* target);

} // namespace training
