/*
 * Ties each component to a Bullet body of its own. The settings live in the component's fields,
 * and a change to one of them sends the whole set through applySettings, by way of the world's
 * refreshBody while the body is in a world. Velocity lives only in the Bullet body, but the pose
 * is held both there and in the transform, so moveBody writes both. Enabling puts the body into
 * the world, disabling takes it out, and destruction makes the world forget it.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/reflect/Reflector.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bullet takes a mass of zero to mean immovable, so a dynamic body gets at least this: a mass of 0
// or -5 is simulated as 0.0001.
constexpr float MinMass = 1e-4f;

} // namespace

RigidBody::Impl::Impl(RigidBody& rb) : owner(rb), compound(std::make_unique<btCompoundShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get(), btVector3(0.1f, 0.1f, 0.1f));
    body = std::make_unique<btRigidBody>(info);
    // colliderOf reads these back to get from a contact to the component; the index tells it what
    // type the untyped pointer has, so the two must agree.
    body->setUserPointer(&owner);
    body->setUserIndex(static_cast<int>(OwnerKind::Body));
    // Bodies driven by setting their velocity must never fall asleep.
    body->forceActivationState(DISABLE_DEACTIVATION);
}

// syncBeforeStep compares the transform exactly with this pose and takes a difference for a move
// by game code. Reading it back from the transform, not from Bullet, keeps rounding on the way
// from looking like one.
void RigidBody::Impl::rememberPose() {
    lastPosition = owner.transform().position();
    lastRotation = owner.transform().rotation();
}

void RigidBody::Impl::applySettings(const btVector3* worldGravity, float fixedStep) {
    btRigidBody& b = *body;
    // Both flags are cleared first, so a body that stops being kinematic keeps neither.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (owner.isKinematic_) {
        b.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        const float mass = std::max(owner.mass_, MinMass);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // An empty compound yields no inertia, and Bullet reads zero inertia as unable to turn.
        // The substitute grows with mass: a mass of 2 gives 0.2 about each axis.
        if (compound->getNumChildShapes() > 0)
            compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1.0f, 1.0f, 1.0f) * (0.1f * mass); // a solid ball half a metre across
        b.setMassProps(mass, inertia);
    }
    // After setMassProps, which marks a massless body static.
    b.setCollisionFlags(flags);
    // setMassProps changes only the local inertia; addTorque reads the world-space one, possibly
    // before the next step.
    b.updateInertiaTensor();

    b.setAngularFactor(owner.freezeRotation_ ? 0.0f : 1.0f);
    // The angular factor scales only later torques and impulses, so spin the body already has must
    // be stopped here.
    if (owner.freezeRotation_) b.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // A body that cannot turn never spins, and its gyroscopic term is zero: the solver need not work it out.
    if (owner.freezeRotation_)
        b.setFlags(b.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    else
        b.setFlags(b.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);

    // Bullet scales velocity by (1 - damping)^dt each step; drag is meant as v /= 1 + drag * dt per fixed
    // step, so pick the damping that gives exactly that factor at the engine's fixed step.
    auto damping = [fixedStep](float drag) {
        if (!(drag > 0.0f) || !(fixedStep > 0.0f)) return 0.0f;
        // With drag 1 and a step of 0.02, keep is 1.02^-50, about 0.372, and the damping 0.628;
        // one step then scales velocity by 0.372^0.02 = 1/1.02.
        const float keep = std::pow(1.0f + drag * fixedStep, -1.0f / fixedStep);
        return std::clamp(1.0f - keep, 0.0f, 1.0f);
    };
    b.setDamping(damping(owner.drag_), damping(owner.angularDrag_));

    if (owner.useGravity_ && !owner.isKinematic_) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (worldGravity) b.setGravity(*worldGravity);
    } else {
        // The flag stops the world from handing its gravity over on insertion or in setGravity;
        // the zero clears what was given before.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

RigidBody::RigidBody() : impl_(std::make_unique<Impl>(*this)) {}

// bodyDestroyed clears home, so after onDestroy, or once the world itself has gone, nothing is
// left to do here.
RigidBody::~RigidBody() {
    if (impl_->home) impl_->home->bodyDestroyed(*this);
}

void RigidBody::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("mass", mass_).help("Mass");
    r.field("drag", drag_).help("Slows its motion, per second");
    r.field("angularDrag", angularDrag_).help("Slows its spin, per second");
    r.field("useGravity", useGravity_).help("Gravity pulls it");
    r.field("isKinematic", isKinematic_).help("Moved by code, not by forces");
    r.field("freezeRotation", freezeRotation_).help("Forces never turn it");
}

// A change of isKinematic also changes the collision groups, which takes removal and reinsertion
// by the world.
void RigidBody::settingsChanged() {
    if (impl_->home && impl_->inWorld)
        impl_->home->refreshBody(*this);
    else
        impl_->applySettings(nullptr, Time::DefaultFixedStep); // joining the world applies them again
}

void RigidBody::setMass(float mass) {
    mass_ = mass;
    settingsChanged();
}

void RigidBody::setDrag(float drag) {
    drag_ = drag;
    settingsChanged();
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    settingsChanged();
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    settingsChanged();
}

void RigidBody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    settingsChanged();
}

void RigidBody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    settingsChanged();
}

Vector3 RigidBody::velocity() const { return fromBt(impl_->body->getLinearVelocity()); }

void RigidBody::setVelocity(const Vector3& v) { impl_->body->setLinearVelocity(toBt(v)); }

Vector3 RigidBody::angularVelocity() const {
    return fromBt(impl_->body->getAngularVelocity()) * mathf::Rad2Deg;
}

void RigidBody::setAngularVelocity(const Vector3& degreesPerSecond) {
    // Bullet works in radians. It does not apply the angular factor to a velocity set directly, so
    // the product keeps a frozen body from spinning.
    impl_->body->setAngularVelocity(toBt(degreesPerSecond * mathf::Deg2Rad) *
                                    impl_->body->getAngularFactor());
}

// Out of the world the Bullet pose may be out of date, so the transform answers. In it, a
// transform moved directly shows here only after syncBeforeStep.
Vector3 RigidBody::position() const {
    return impl_->inWorld ? fromBt(impl_->body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion RigidBody::rotation() const {
    return impl_->inWorld ? fromBt(impl_->body->getWorldTransform().getRotation()) : transform().rotation();
}

void RigidBody::moveBody(const Vector3& p, const Quaternion& r) {
    const btTransform pose = toBt(p, r);
    impl_->body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses; setting
    // both makes the move a jump without speed.
    impl_->body->setInterpolationWorldTransform(pose);
    transform().setPositionAndRotation(p, r);
    impl_->rememberPose();
    // The bounds are updated at the next flush or step, so several moves in between cost one
    // update.
    if (impl_->inWorld) impl_->home->markBoundsStale(*this);
}

void RigidBody::setPosition(const Vector3& p) { moveBody(p, rotation()); }

void RigidBody::setRotation(const Quaternion& r) { moveBody(position(), r.normalized()); }

// Read from the body, so it includes the MinMass floor; an immovable body gives 0.
float RigidBody::Impl::effectiveMass() const {
    const float inv = body->getInvMass();
    return inv > 0.0f ? 1.0f / inv : 0.0f;
}

void RigidBody::addForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& b = *impl_->body;
    const btVector3 f = toBt(force);
    // For a mass of 2, an input of 10 and a step of 0.02, the speed gained before drag is 0.1 with
    // Force, 0.2 with Acceleration, 5 with Impulse and 10 with VelocityChange.
    switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f * impl_->effectiveMass()); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
        b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
        break;
    }
}

void RigidBody::addTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& b = *impl_->body;
    switch (mode) {
    case ForceMode::Force: b.applyTorque(toBt(torque)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::Acceleration: {
        // The torque that gives this angular acceleration whatever the inertia.
        const btMatrix3x3& invInertia = b.getInvInertiaTensorWorld();
        // A singular matrix has no inverse, so no torque is applied then.
        if (std::fabs(invInertia.determinant()) > 0.0f)
            b.applyTorque(invInertia.inverse() * toBt(torque * mathf::Deg2Rad));
        break;
    }
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + toBt(torque * mathf::Deg2Rad) * b.getAngularFactor());
        break;
    }
}

void RigidBody::addForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    btRigidBody& b = *impl_->body;
    const btVector3 f = toBt(force);
    const btVector3 arm = toBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: b.applyForce(f, arm); break;
    case ForceMode::Acceleration: b.applyForce(f * impl_->effectiveMass(), arm); break;
    case ForceMode::Impulse: b.applyImpulse(f, arm); break;
    // Scaling by mass gives the centre of mass exactly the requested change; the spin that comes
    // with it still depends on arm and inertia.
    case ForceMode::VelocityChange: b.applyImpulse(f * impl_->effectiveMass(), arm); break;
    }
}

void RigidBody::addExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 body = position();
    const float distance = Vector3::distance(body, center);
    if (radius > 0.0f && distance >= radius) return;
    // Strength falls off linearly: force 100 and radius 10 give 60 at distance 4. A radius of zero
    // or less means no limit and no falloff.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Only the direction uses the lowered centre, so the modifier adds lift without changing the
    // strength.
    Vector3 direction = body - (center - Vector3::up() * upwardsModifier);
    direction = direction.sqrLength() > 0.0f ? direction.normalized() : Vector3::up();
    addForce(direction * strength, mode);
}

void RigidBody::onEnable() { PhysicsWorld::of(engine()).impl().addBody(*this); }

// removeBody leaves home set, so a disabled body can still be forgotten by its world when
// destroyed.
void RigidBody::onDisable() {
    if (impl_->home) impl_->home->removeBody(*this);
}

void RigidBody::onDestroy() {
    if (impl_->home) impl_->home->bodyDestroyed(*this);
}

} // namespace engine
