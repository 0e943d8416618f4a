#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace VolantisKit {
class FlightSystem;
}

// What helps the player find and read the fight, drawn over the flight view: an arrow at the screen edge
// toward every enemy off screen (the nearest brightest), a bracket with its distance on every enemy in
// view out to BracketRange (the aircraft's Indicator marks those near the nose itself, so they get the
// distance only), the speed and altitude, a short marker when the player's rounds hit ("OnHitTarget"), and
// a red flash pointing where a hit on the player came from, which also shakes the camera.
class CombatHud : public engine::Component {
    VOLANTIS_COMPONENT(CombatHud)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;
    void onGui() override;

    // The player's rounds hit something (sent by the damage holder that took them).
    void OnHitTarget();

    // Where on a w × h screen the arrow toward a point at `local` (camera space: x right, y up, z ahead)
    // goes: on the rectangle `margin` pixels inside the edge, in GUI pixels (y down), and the arrow's angle
    // on screen in degrees (0 pointing right, clockwise positive).
    struct EdgeArrow {
        engine::Vector2 at;
        float angle;
    };
    static EdgeArrow edgeArrow(const engine::Vector3& local, float w, float h, float margin);

    std::vector<std::string> TargetTag{"Enemy"};
    float BracketRange = 1500.0f;
    float ArrowRange = 5000.0f;
    float ArrowMargin = 44.0f;
    std::string ArrowTexture = "hud_arrow";
    std::string BracketTexture = "target_marker";
    std::string HitTexture = "hit_marker";
    float HitMarkerSeconds = 0.15f;
    float FlashSeconds = 0.7f;
    engine::Vector3 ShakeOnHit{0.0f, 2.0f, 0.0f};
    bool ShowReadouts = true;
    engine::Ref<engine::SoundSource> HitSound;

private:
    struct Seen {
        engine::Vector3 position;
        float distance;
    };
    engine::Camera* camera() const;
    void drawTargets(const engine::Camera& cam);
    void drawFlash(const engine::Camera& cam);

    VolantisKit::FlightSystem* flight_ = nullptr;
    std::vector<Seen> seen_; // this frame's targets, nearest first
    int lastHP_ = 0;
    float hitMarker_ = 0.0f;
    float flash_ = 0.0f;
    engine::Vector3 hitFrom_;
};
