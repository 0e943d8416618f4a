#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace app {

// Tells the player, once a session, that the profile is not being written: one log line, and a banner at
// the top of the screen for a few seconds. It watches the engine's profile every frame, so a profile that
// turns read-only (or locked) during play is reported too.
class SaveNotice : public engine::Component {
    VOLANTIS_COMPONENT(SaveNotice)
public:
    static constexpr float ShowSeconds = 8.0f;
    static constexpr const char* Message = "Progress is not being saved";

    // Builds the notice (hidden) in the active scene and keeps it across scene loads.
    static SaveNotice& install(engine::Engine& engine);

    void update() override;

    bool shown() const { return shown_; }
    bool bannerVisible() const;

private:
    engine::Ref<engine::SceneObject> banner_;
    bool shown_ = false;
    float left_ = 0.0f;
};

} // namespace app
