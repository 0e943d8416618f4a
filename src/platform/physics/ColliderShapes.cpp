/*
 * Turns a collider's fields and scale into a Bullet shape. makeColliderShape() lets extentsOk()
 * refuse sizes that are not finite or too large, then picks the builder by the collider's concrete
 * type. A null result means that there is no shape, and the reason goes to reportOnce(). The scale
 * is expected to be absolute already: the code here drops the sign of box, sphere and capsule
 * sizes, but not that of the scale.
 */
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsImpl.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// Bullet misbehaves with zero-sized shapes; a millimetre stands in for "flat".
constexpr float MinExtent = 1e-3f;
// Far larger than any stage: a shape this big would overlap everything and stall every step.
constexpr float MaxExtent = 1e5f;
// Heightfield samples a side: 64 MB of heights at most.
constexpr int MaxSamples = 4097;

std::unique_ptr<btCollisionShape> capsuleShape(CapsuleCollider& c, const Vector3& scale) {
    const int axis = c.direction;
    if (axis < 0 || axis > 2) {
        reportOnce(c, "direction must be 0, 1 or 2, not " + std::to_string(axis));
        return nullptr;
    }
    const float axisScale = scale[axis];
    // A Bullet capsule has a single radius, so the larger of the two cross scales is used.
    // Direction 1 with scale (1, 3, 2), radius 0.5 and height 2 gives across 2, radius 1 and a
    // straight part of 6 - 2 = 4.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(std::fabs(c.radius) * across, MinExtent);
    // Bullet's height is the straight part between the caps.
    const float straight = std::max(std::fabs(c.height) * axisScale - 2.0f * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

std::unique_ptr<btCollisionShape> heightfieldShape(HeightfieldCollider& c, const Vector3& scale) {
    if (c.samplesX < 2 || c.samplesZ < 2 || !(c.sizeX > 0.0f) || !(c.sizeZ > 0.0f)) {
        reportOnce(c, "needs at least 2 x 2 samples and a positive size");
        return nullptr;
    }
    if (c.samplesX > MaxSamples || c.samplesZ > MaxSamples) {
        reportOnce(c, "at most " + std::to_string(MaxSamples) + " samples a side, not " +
                          std::to_string(c.samplesX) + " x " + std::to_string(c.samplesZ));
        return nullptr;
    }
    const std::size_t count = static_cast<std::size_t>(c.samplesX) * static_cast<std::size_t>(c.samplesZ);
    if (c.heights.size() > count)
        reportOnce(c, std::to_string(c.heights.size()) + " heights given for " + std::to_string(count) +
                          " samples; the extra ones are ignored");
    Collider::Impl& impl = *c.impl();
    // Bullet keeps a pointer to these samples instead of copying them, so heightData must stay
    // alive and must not be reallocated while the shape is in use. Heights that are not given stay
    // 0.
    impl.heightData.assign(count, 0.0f);
    std::copy_n(c.heights.begin(), std::min(count, c.heights.size()), impl.heightData.begin());
    // The range also sets the offset below: samples from 0 to 10 at a vertical scale of 2 raise
    // the shape by 10, which puts height 0 back at the collider's centre.
    const auto [lo, hi] = std::minmax_element(impl.heightData.begin(), impl.heightData.end());
    const float minHeight = *lo, maxHeight = *hi;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(c.samplesX, c.samplesZ, impl.heightData.data(),
                                                             minHeight, maxHeight, 1, false);
    // Bullet spaces grid points one unit apart, so 5 samples over a size of 100 need a factor of
    // 25. The samples are stored unscaled, so scale.y has to go in here.
    shape->setLocalScaling(btVector3(c.sizeX / static_cast<float>(c.samplesX - 1) * scale.x, scale.y,
                                     c.sizeZ / static_cast<float>(c.samplesZ - 1) * scale.z));
    // Bullet centres the grid vertically between its lowest and highest sample.
    impl.shapeOffset = Vector3(0.0f, 0.5f * (minHeight + maxHeight) * scale.y, 0.0f);
    return shape;
}

// A shape of that size (metres, scale applied) is refused, with one log line, when it is not a finite size
// within MaxExtent.
bool sizeOk(Collider& c, float size) {
    if (std::isfinite(size) && std::fabs(size) <= MaxExtent) return true;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", static_cast<double>(size));
    reportOnce(c, "size " + std::string(shown) + " is not within " +
                      std::to_string(static_cast<int>(MaxExtent)) + " m; the collider takes no part");
    return false;
}

bool extentsOk(Collider& collider, const Vector3& scale) {
    if (!sizeOk(collider, scale.x) || !sizeOk(collider, scale.y) || !sizeOk(collider, scale.z)) return false;
    const float most = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (auto* box = dynamic_cast<BoxCollider*>(&collider))
        return sizeOk(collider, box->size.x * scale.x) && sizeOk(collider, box->size.y * scale.y) &&
               sizeOk(collider, box->size.z * scale.z);
    if (auto* sphere = dynamic_cast<SphereCollider*>(&collider))
        return sizeOk(collider, sphere->radius * most);
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider))
        return sizeOk(collider, capsule->radius * most) && sizeOk(collider, capsule->height * most);
    if (auto* field = dynamic_cast<HeightfieldCollider*>(&collider))
        return sizeOk(collider, field->sizeX * scale.x) && sizeOk(collider, field->sizeZ * scale.z) &&
               std::all_of(field->heights.begin(), field->heights.end(),
                           [&](float h) { return sizeOk(collider, h * scale.y); });
    return true;
}

} // namespace

void reportOnce(Collider& c, const std::string& what) {
    // The flag is set before the world's set is asked, so a collider whose line was already logged
    // by another stays quiet afterwards, even about a different problem.
    if (c.impl()->reported) return;
    c.impl()->reported = true;
    std::string line = std::string(c.typeName()) + " on " + c.object().path() + ": " + what;
    // insert() reports false for a line already in the set. Without a home there is no shared set,
    // and the line is logged straight away.
    if (PhysicsWorld::Impl* world = c.impl()->home; world && !world->reported.insert(line).second) return;
    Log::line(line);
}

std::unique_ptr<btCollisionShape> makeColliderShape(Collider& collider, const Vector3& scale) {
    // Cleared first, so that a refused shape or one that needs no offset does not keep an earlier
    // value; pose() adds it for every kind of collider.
    collider.impl()->shapeOffset = Vector3::zero();
    if (!extentsOk(collider, scale)) return nullptr;
    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        const Vector3 half = Vector3::scale(absVector(box->size), scale) * 0.5f;
        // The minimum applies to the half extents: size (2, 1, 0) at scale 1 becomes (1, 0.5,
        // 0.001).
        return std::make_unique<btBoxShape>(
            btVector3(std::max(half.x, MinExtent), std::max(half.y, MinExtent), std::max(half.z, MinExtent)));
    }
    if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
        // A sphere stays round under uneven scale, so the largest axis counts: radius 0.5 at (1,
        // 2, 3) gives 1.5.
        const float s = std::max({scale.x, scale.y, scale.z});
        return std::make_unique<btSphereShape>(std::max(std::fabs(sphere->radius) * s, MinExtent));
    }
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) return capsuleShape(*capsule, scale);
    if (auto* field = dynamic_cast<HeightfieldCollider*>(&collider)) return heightfieldShape(*field, scale);
    reportOnce(collider, "unknown collider kind");
    return nullptr;
}

} // namespace engine
