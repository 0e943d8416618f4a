#pragma once

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A dynamic body simulated by the physics world. Its colliders are the Collider components on its object
// and on children that have no body of their own. Angular quantities are in degrees.
class RigidBody : public Component {
    VOLANTIS_COMPONENT(RigidBody)
public:
    RigidBody();
    ~RigidBody() override;
    void reflect(Reflector& r) override;

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    // Degrees per second about each world axis.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& degreesPerSecond);

    // Placement of the body; setting it moves the object too.
    Vector3 position() const;
    Quaternion rotation() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& r);

    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Force and Impulse take physical torque (N m, N m s); Acceleration and VelocityChange take degrees per
    // second squared and degrees per second, like angularVelocity.
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // A push away from `center` that falls off linearly to 0 at `radius` (no push beyond it; radius 0 means
    // no falloff). upwardsModifier moves the apparent centre down by that much, lifting the body.
    void addExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Engine entry points.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    void settingsChanged();
    void moveBody(const Vector3& p, const Quaternion& r);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
