/*
 * Links collider components to the physics world and describes their shapes to the reflector.
 * Enabling a collider adds it to the world; changes, disabling and destruction are passed on
 * through the home pointer of its Impl, which may be null. The Impl also works out where the shape
 * stands and can tell whether the object or one of its parents has changed since the placement was
 * last remembered. The heightfield also answers height queries straight from its grid.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/reflect/Reflector.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::Impl::Impl(Collider& c) : owner(c) {
    // Stored as a Collider pointer, so it has to be cast back to Collider and not to a derived
    // type. The index beside it tells which kind of owner the untyped pointer means.
    object.setUserPointer(&owner);
    object.setUserIndex(static_cast<int>(OwnerKind::Collider));
}

void Collider::Impl::pose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = owner.transform();
    rotation = t.rotation();
    // The centre goes through the full transform, while shapeOffset is just rotated and so must
    // already be in world units.
    position = t.transformPoint(owner.center()) + rotation * shapeOffset;
}

// Walks up the parents beside the remembered links. A new parent or a changed counter fails inside
// the loop; a chain that became shorter fails there too, as t is then null and is compared before
// it is used. A longer chain leaves t non-null at the end. With nothing remembered the answer is
// false.
bool Collider::Impl::placementUnchanged() const {
    if (placement.empty() || owner.center() != placementCenter) return false;
    const Transform* t = &owner.transform();
    for (const Link& link : placement) {
        if (t != link.transform || t->changes() != link.changes) return false;
        t = t->parent();
    }
    return t == nullptr;
}

void Collider::Impl::rememberPlacement() {
    placement.clear();
    placementCenter = owner.center();
    for (const Transform* t = &owner.transform(); t; t = t->parent())
        placement.push_back(Link{t, t->changes()});
}

Collider::Collider() : impl_(std::make_unique<Impl>(*this)) {}

Collider::~Collider() {
    if (impl_->home) impl_->home->colliderDestroyed(*this);
}

void Collider::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("isTrigger", isTrigger_).help("Reports touches and stops nothing");
    r.field("center", center_).help("Centre of the shape relative to the object");
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

void Collider::shapeChanged() {
    // A collider that is not registered has nothing in the world to bring up to date.
    if (!impl_->registered || !impl_->home) return;
    impl_->home->colliderChanged(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    // Terrain is always static scenery.
    if (dynamic_cast<const HeightfieldCollider*>(this)) return nullptr;
    return object().getComponentInParent<RigidBody>();
}

void Collider::onEnable() { PhysicsWorld::of(engine()).impl().addCollider(*this); }

void Collider::onDisable() {
    if (impl_->home) impl_->home->removeCollider(*this);
}

void Collider::onDestroy() {
    if (impl_->home) impl_->home->colliderDestroyed(*this);
}

void BoxCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("size", size, {0, 10000}).help("Box edges");
}

void SphereCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("radius", radius, {0, 10000}).help("Sphere radius");
}

void CapsuleCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("radius", radius, {0, 10000}).help("Capsule radius");
    r.field("height", height, {0, 10000}).help("Capsule length end to end, caps included");
    r.field("direction", direction, {0, 2}).help("Capsule axis: 0 x, 1 y, 2 z");
}

void HeightfieldCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("samplesX", samplesX, {2, 4097}).help("Grid points across (x)");
    r.field("samplesZ", samplesZ, {2, 4097}).help("Grid points along (z)");
    r.field("sizeX", sizeX, {0, 100000}).help("Width of the grid, world units");
    r.field("sizeZ", sizeZ, {0, 100000}).help("Depth of the grid, world units");
    r.field("heights", heights, {-100000, 100000})
        .help("samplesX x samplesZ heights, row by row along z; missing ones are 0");
}

float HeightfieldCollider::heightAt(float worldX, float worldZ) const {
    // Fewer than two samples or a size that is not positive leaves no cell to divide by. Written
    // as !(size > 0), the test also catches NaN.
    if (samplesX < 2 || samplesZ < 2 || !(sizeX > 0.0f) || !(sizeZ > 0.0f)) return transform().position().y;
    const Transform& t = transform();
    const Vector3 local = t.inverseTransformPoint(Vector3(worldX, t.position().y, worldZ));
    const float cellX = sizeX / static_cast<float>(samplesX - 1);
    const float cellZ = sizeZ / static_cast<float>(samplesZ - 1);
    // Grid position counted from the edge, as the grid is centred on center_. With 3 samples over
    // a width of 10 a cell is 5 wide, so x = 1 gives (1 + 5) / 5 = 1.2: cell 1, 0.2 of the way
    // across. Points outside take the height of the nearest edge.
    const float gx =
        std::clamp((local.x - center_.x + 0.5f * sizeX) / cellX, 0.0f, static_cast<float>(samplesX - 1));
    const float gz =
        std::clamp((local.z - center_.z + 0.5f * sizeZ) / cellZ, 0.0f, static_cast<float>(samplesZ - 1));
    // On the far edge gx equals samplesX - 1, which starts no cell; the last cell is used with u =
    // 1 instead.
    const int i = std::min(static_cast<int>(gx), samplesX - 2);
    const int j = std::min(static_cast<int>(gz), samplesZ - 2);
    const float u = gx - static_cast<float>(i), v = gz - static_cast<float>(j);
    auto h = [&](int x, int z) {
        const std::size_t k =
            static_cast<std::size_t>(z) * static_cast<std::size_t>(samplesX) + static_cast<std::size_t>(x);
        return k < heights.size() ? heights[k] : 0.0f;
    };
    // Linear over the same two triangles per cell that the collision surface uses (split from (i+1, j) to
    // (i, j+1)), so that things placed at this height sit exactly on what ray casts hit.
    float height;
    // With corner heights 0 at (i, j), 1 at (i+1, j), 2 at (i, j+1) and 5 opposite, u = v = 0.75
    // uses the second triangle: 5 - 0.75 - 1 = 3.25. On the split, at u = v = 0.5, both formulas
    // give 1.5, so the surface has no step.
    if (u + v <= 1.0f)
        height = h(i, j) + u * (h(i + 1, j) - h(i, j)) + v * (h(i, j + 1) - h(i, j));
    else
        height = h(i + 1, j + 1) + (1.0f - u) * (h(i, j + 1) - h(i + 1, j + 1)) +
                 (1.0f - v) * (h(i + 1, j) - h(i + 1, j + 1));
    return t.transformPoint(Vector3(local.x, center_.y + height, local.z)).y;
}

} // namespace engine
