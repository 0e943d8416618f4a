#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "weapons/DamageManager.h"

namespace engine {
class RigidBody;
}

namespace OrdnexWeaponSystem {
class WeaponController;
}

namespace VolantisKit {

class FlightView;

// Flies an aircraft, the player's or an enemy's. Arcade model: the aircraft always flies along its nose at
// a scalar speed, stick input becomes rotation rates applied once per physics step, and gravity is a
// separate sink speed that grows when the aircraft is slow or points down. Each physics step sets the rigid
// body to exactly the velocity wanted.
//
// Manual flight (the player) is fed every frame through AxisControl, TurnControl and SpeedUp; the autopilot
// (enemies) turns toward PositionTarget by itself. The player's aircraft also carries hit points raised from
// the profile, the boost with its charge bar and the stage's reward tier.
class FlightSystem : public OrdnexWeaponSystem::DamageManager {
    VOLANTIS_COMPONENT(FlightSystem)
public:
    void reflect(engine::Reflector& r) override;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    // Steering sensitivity and pitch direction from the settings.
    void SetControlFS();
    // Stick input, every frame: x rolls, y pitches.
    void AxisControl(engine::Vector2 axis);
    void TurnControl(float turn);
    // Throttle, every frame; 1 or more holds MoveSpeed where it is.
    void SpeedUp(float delta);
    // Full throttle (the enemy pilot when it attacks).
    void SpeedUp();
    void BoostStart();
    void BoostStop();
    // Touched the airport: from now on pitch only answers above take-off speed and roll not at all.
    void Landing();
    // Pick-ups: what one gives is decided here, from its tag.
    void onTriggerEnter(engine::Collider& other) override;
    // Bonus cards: each applies its bonus, closes the bonus screen and resumes the game.
    void Heal();
    void HPboost();
    void DoubleCoin();

    float AccelerationSpeed = 0.5f;
    float Speed = 50.0f; // MoveSpeed starts here and decays back to it
    float SpeedMax = 60.0f;
    float RotationSpeed = 10.0f; // how fast the body follows mainRot, per second
    float SpeedTakeoff = 40.0f;  // speed is measured against twice this; must be positive
    float SpeedPitch = 2.0f;
    float SpeedRoll = 3.0f;
    float SpeedYaw = 1.0f;
    float DampingTarget = 10.0f; // how fast the autopilot's aim point follows the goal, per second
    bool AutoPilot = false;
    float MoveSpeed = 0.0f;
    float VelocitySpeed = 0.0f; // Speed + MoveSpeed as of the last physics step
    bool SimpleControl = false;
    bool FollowTarget = false;
    engine::Vector3 PositionTarget; // the autopilot's goal, written by the pilot AI
    engine::Ref<OrdnexWeaponSystem::WeaponController> WeaponControl;
    engine::Vector3 positionTarget; // the autopilot's smoothed aim point
    engine::Quaternion mainRot;     // the rotation the body follows
    float roll = 0.0f;              // rates, degrees per physics step
    float pitch = 0.0f;
    float yaw = 0.0f;
    engine::Vector2 LimitAxisControl{2.0f, 1.0f}; // x: roll input limit, y: pitch input limit
    bool FixedX = false;
    bool FixedY = false;
    bool FixedZ = false;
    bool IsLanding = false;
    float gravityVelocity = 0.0f;           // accumulated sink speed, never above 0
    engine::Ref<engine::SceneObject> Boost; // afterburner, shown while boosting
    engine::Ref<engine::SceneObject> BoostRotate;
    engine::Ref<engine::ParticleEffect> Spawn;
    engine::Ref<engine::SoundSource> CoinSound;
    engine::Ref<engine::SoundSource> RDSound;
    engine::Ref<engine::SoundSource> HPSound;
    engine::Ref<engine::SoundSource> AmmoSound;
    int cat = 0; // the stage's reward tier
    engine::Ref<engine::SoundSource> boostSound;
    engine::Ref<engine::Slider> HealthBar;
    int maxHP = 0;
    engine::Ref<engine::SceneObject> Bonus1;
    engine::Ref<engine::SceneObject> Bonus2;
    engine::Ref<engine::SceneObject> Bonus3;
    engine::Ref<engine::SceneObject> Bonus4;
    engine::Ref<engine::SceneObject> Bonus5;
    engine::Ref<engine::SceneObject> Bonus6;
    engine::Ref<engine::SceneObject> Bonus7;
    engine::Ref<engine::SceneObject> BonusScreen;
    int Coinss = 0;
    float BoostCharge = 9.0f; // seconds of boost left, out of BoostCapacity
    engine::Ref<engine::Image> BoostBar;
    bool Boosting = false;
    int RedD = 0;
    engine::Ref<engine::Text> REDdd;
    engine::Ref<engine::Text> Coinz;
    engine::Ref<engine::ParticleEffect> BoostWind;
    float normalFlySpeed = 0.0f; // VelocitySpeed / (2 SpeedTakeoff), clamped to [0, 1]
    float speedDelta = 0.0f;     // last throttle value

    static constexpr float BoostCapacity = 12.0f;

private:
    bool isPlayerAircraft() const;
    FlightView* camera() const;
    // Both turn the body and return the velocity wanted this step.
    engine::Vector3 autopilotStep(engine::RigidBody& body, float fdt);
    engine::Vector3 manualStep(engine::RigidBody& body, float fdt);
    void collectCoin();
    void closeBonusScreen();
};

} // namespace VolantisKit
