#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {
class Engine;
}

namespace app {

// Looking back while a key is held: after the frame's physics the camera that renders is turned to look
// behind the aircraft (the chase camera moves ahead of the aircraft to look back past it; a cockpit camera
// turns round), and before the next frame it is put back, so the camera's own follow never sees it.
class LookBack {
public:
    // After the frame's physics steps, before drawing.
    void apply(engine::Engine& engine);
    // Before the next frame's physics.
    void restore();
    bool active() const { return bool(camera_); }

private:
    engine::Ref<engine::SceneObject> camera_;
    engine::Vector3 position_;
    engine::Quaternion rotation_;
};

} // namespace app
