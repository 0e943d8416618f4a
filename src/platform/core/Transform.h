#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class SceneObject;

// Placement of a scene object: local position, rotation and scale relative to the parent, and the tree of
// parent and children. World values are computed from the chain of parents.
class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return object_; }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform& root();
    // Re-parents this transform (null: make it a root). keepWorld keeps the world placement unchanged.
    // Refuses (returns false) to make an object its own ancestor.
    bool setParent(Transform* newParent, bool keepWorld = true);
    bool isChildOf(const Transform& ancestor) const;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p) {
        localPosition_ = p;
        ++changes_;
    }
    void setLocalRotation(const Quaternion& r) {
        localRotation_ = r.normalized();
        ++changes_;
    }
    void setLocalScale(const Vector3& s) {
        localScale_ = s;
        ++changes_;
    }
    // Counts the writes to the local values (whether or not they changed anything): equal counts mean equal
    // local values, so a watcher compares one number instead of ten.
    std::uint64_t changes() const { return changes_; }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void setPosition(const Vector3& worldPosition);
    void setRotation(const Quaternion& worldRotation);
    void setPositionAndRotation(const Vector3& p, const Quaternion& r);

    // Euler angles in degrees, each read back in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& degrees) { setRotation(Quaternion::euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(const Vector3& world) const {
        return Quaternion::inverse(rotation()) * world;
    }

    void translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
    // Rotates about the object's own axes by Euler angles (degrees).
    void rotateLocal(const Vector3& eulerDegrees) {
        setLocalRotation(localRotation_ * Quaternion::euler(eulerDegrees));
    }
    void lookAt(const Vector3& worldTarget, const Vector3& up = Vector3::up());

private:
    friend class SceneObject;
    friend class Scene;
    void detachChild(Transform* child);

    SceneObject& object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    std::uint64_t changes_ = 0;
};

} // namespace engine
