#pragma once

#include "aircraft/NavMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine
namespace VolantisKit {
class FlightSystem;
}

// The overlay over the 3D view: the crosshair of the chase or cockpit view and a marker over every tagged
// object ahead of the aircraft. Images are texture names.
class Indicator : public engine::Component {
    VOLANTIS_COMPONENT(Indicator)
public:
    void reflect(engine::Reflector& r) override;

    void awake() override;
    void update() override;
    void onGui() override;

    // Markers over the tagged objects within about 45 degrees of the nose and closer than DistanceSee.
    void DrawNavEnemy();
    // The marker image of tag index `type`, centred on where `aimtarget` shows on screen.
    void DrawTargetLockon(engine::Transform& aimtarget, int type);

    std::vector<std::string> TargetTag; // the index of a tag selects its marker in NavTexture
    std::vector<std::string> NavTexture;
    std::string Crosshair;    // chase view
    std::string Crosshair_in; // cockpit view
    engine::Vector2 CrosshairOffset;
    engine::Vector2 CrosshairOffset_in;
    float DistanceSee = 800.0f;
    float Alpha = 0.7f;
    std::vector<engine::Ref<engine::Camera>> CockpitCamera;
    int PrimaryCameraIndex = 0; // the cockpit camera that counts as the cockpit view
    bool Show = true;
    NavMode Mode = NavMode::Third; // recomputed every frame
    engine::Ref<VolantisKit::FlightSystem> flight;
    engine::Ref<engine::Camera> CurrentCamera; // projects the markers

protected:
    // A texture at its own size with its top-left corner offset from the centred position.
    void drawCentred(const std::string& texture, engine::Vector2 offset);
};
