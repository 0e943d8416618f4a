#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet does not care about handedness: positions map across axis by axis, and both sides rotate vectors
// with q v q^-1 under the same (Hamilton) product, so quaternions map component by component too.
inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Vector3& p, const Quaternion& r) { return btTransform(toBt(r), toBt(p)); }

inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline Vector3 absVector(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

} // namespace engine
