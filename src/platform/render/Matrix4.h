#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>

namespace engine {

// Column-major 4x4 matrix (m[column * 4 + row]), the layout GL takes without transposing.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m.data(); }

    static Matrix4 identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4 trs(const Vector3& t, const Quaternion& r, const Vector3& s);
    // World to camera space, keeping the left-handed axes (+z ahead of the camera).
    static Matrix4 view(const Vector3& eye, const Quaternion& rotation);
    // Camera space (+z ahead) to GL clip space: depth -1 at the near plane, +1 at the far plane.
    static Matrix4 perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);

    Matrix4 operator*(const Matrix4& b) const;
    Vector3 transformPoint(const Vector3& p) const; // with the perspective divide
    Vector3 transformPointAffine(const Vector3& p) const;
    // x, y, z, w without the divide.
    std::array<float, 4> transform4(const Vector3& p) const;
};

} // namespace engine
