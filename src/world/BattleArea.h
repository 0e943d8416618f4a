#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <string>

// The part of a stage's world where the fight is, a circle about its object. Past WarningRadius the HUD
// shows Warning; past Radius the player's aircraft is taken over by its autopilot and flown back towards
// the middle, and the player gets the controls back once it is inside again and heading in. The world's
// ground and colliders reach well past Radius, so the player never sees or touches an edge.
class BattleArea : public engine::Component {
    VOLANTIS_COMPONENT(BattleArea)
public:
    void reflect(engine::Reflector& r) override;
    void update() override;
    void onGui() override;

    // Horizontal distance of a point from the middle of the area.
    float distanceFromCentre(const engine::Vector3& point) const;
    bool warning() const { return warning_; }
    bool turningBack() const { return turning_; }

    float Radius = 2200.0f;
    float WarningRadius = 1800.0f;
    float ReturnHeight = 350.0f;             // the height the turn-back flies towards
    engine::Ref<engine::SceneObject> Player; // by default the object tagged "Player"
    std::string Warning = "RETURN TO THE BATTLE AREA";

private:
    void giveBack();

    bool warning_ = false;
    bool turning_ = false;
    bool savedAutoPilot_ = false;
    bool savedFollowTarget_ = false;
    float pulseTime_ = 0.0f; // unscaled seconds, for the warning's pulse
};
