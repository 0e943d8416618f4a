#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {

class RigidBody;
class SceneObject;

// A collision shape. On an object with a RigidBody (or below one) it is part of that body; elsewhere it is
// static scenery that follows its object's transform. A trigger reports contacts and never pushes.
class Collider : public Component {
public:
    // The name Ref<Collider> fields go by; each shape declares its own type name.
    static constexpr const char* TypeName = "Collider";

    Collider();
    ~Collider() override;
    void reflect(Reflector& r) override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& c);

    // The body this collider belongs to, if any.
    RigidBody* attachedRigidBody() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    struct Impl;
    Impl* impl() const { return impl_.get(); }
    // Marks the shape as changed: after editing size fields from code, or after moving or re-parenting a
    // collider relative to its body (the body's own moves and scale are picked up by themselves).
    void shapeChanged();

protected:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector3 center_;
    std::unique_ptr<Impl> impl_;
};

class BoxCollider : public Collider {
    VOLANTIS_COMPONENT(BoxCollider)
public:
    void reflect(Reflector& r) override;
    Vector3 size{1.0f, 1.0f, 1.0f};
};

class SphereCollider : public Collider {
    VOLANTIS_COMPONENT(SphereCollider)
public:
    void reflect(Reflector& r) override;
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
    VOLANTIS_COMPONENT(CapsuleCollider)
public:
    void reflect(Reflector& r) override;
    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included
    int direction = 1;   // 0 x, 1 y, 2 z
};

// Terrain: a grid of heights over a rectangle centred on the object (x across, z along).
class HeightfieldCollider : public Collider {
    VOLANTIS_COMPONENT(HeightfieldCollider)
public:
    void reflect(Reflector& r) override;
    int samplesX = 2;           // grid points across
    int samplesZ = 2;           // grid points along
    float sizeX = 100.0f;       // world width
    float sizeZ = 100.0f;       // world depth
    std::vector<float> heights; // samplesX * samplesZ, row by row along z; missing values are 0
    // Height of the surface at a world position (linear between grid points), for placing things on it.
    float heightAt(float worldX, float worldZ) const;
};

} // namespace engine
