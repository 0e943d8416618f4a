/*
 * Stores only local placement and derives world values by recursing up the parents on each call,
 * with no cache. World setters convert into the parent's space before storing, so moving a parent
 * carries its children along. Each setter here that writes local values raises changes_, and
 * setParent relinks both sides before telling the object.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

namespace engine {

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

bool Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return true;
    // A cycle would keep root() and the recursive world getters from ever ending.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return false;
    // Read before relinking, while the old parent still defines them. A root at x = 5 put under an
    // unrotated, unscaled parent at x = 2 gets local x = 3. Scale is not compensated: localScale_
    // stays as it is.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    ++changes_;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) setPositionAndRotation(worldPos, worldRot);
    // Runs last because activation handlers may be called from it and should see the finished
    // tree.
    object_.parentChanged();
    return true;
}

void Transform::detachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return (parent_->rotation() * localRotation_).normalized();
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // Multiplies per axis and ignores rotation, so the skew from a rotated child under an unevenly
    // scaled parent is not represented.
    return Vector3::scale(parent_->lossyScale(), localScale_);
}

void Transform::setPosition(const Vector3& worldPosition) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
    ++changes_;
}

void Transform::setRotation(const Quaternion& worldRotation) {
    const Quaternion r = worldRotation.normalized();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? (Quaternion::inverse(parent_->rotation()) * r).normalized() : r;
    ++changes_;
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& r) {
    setPosition(p);
    setRotation(r);
}

Vector3 Transform::transformPoint(const Vector3& local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position 10, local 3 becomes
    // 16. inverseTransformPoint undoes this in reverse order: (16 - 10) / 2 = 3.
    return position() + rotation() * Vector3::scale(lossyScale(), local);
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    const Vector3 s = lossyScale();
    const Vector3 v = Quaternion::inverse(rotation()) * (world - position());
    // A zero scale axis has no inverse; keep that component at 0 rather than dividing by it.
    return Vector3(s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f,
                   s.z != 0.0f ? v.z / s.z : 0.0f);
}

void Transform::lookAt(const Vector3& worldTarget, const Vector3& up) {
    const Vector3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (dir.sqrLength() > 0.0f) setRotation(Quaternion::lookRotation(dir, up));
}

} // namespace engine
