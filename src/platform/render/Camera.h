#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// A view into the scene. Left-handed: the camera looks along its object's forward (+z), +x is screen right,
// +y screen up. Every enabled camera renders each frame, lowest depth first (higher depth draws on top).
class Camera : public Component {
    VOLANTIS_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 6000.0f;
    float depth = 0.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled camera; null
    // when the scene has none.
    static Camera* main(Scene& scene);
    // The camera rendering now; during the overlay pass the last camera rendered this frame; null when none.
    static Camera* current();
    static void setCurrent(Camera* camera);

    // Screen width over height.
    float aspect() const;
    // Pixels with the origin at the bottom left; z is the distance in front of the camera along its forward
    // (negative behind it).
    Vector3 worldToScreenPoint(const Vector3& world) const;
    // The world direction (unit length) through a pixel, origin at the bottom left.
    Vector3 screenToWorldDirection(Vector2 screenPixel) const;

    bool marksTree() const override { return true; } // Camera::main finds the holders without a walk
    void reflect(Reflector& r) override;
    void onDisable() override;
    void onDestroy() override;
};

} // namespace engine
