/*
 * Builds the matrices that place, view and project points, and applies them. Points are column
 * vectors with translation in column 3, so in a * b the right-hand matrix acts first. trs and view
 * write only the top three rows and rely on the bottom row of a default Matrix4, while perspective
 * clears everything before filling in its own terms.
 */
#include "platform/render/Matrix4.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The rotation part of a unit quaternion, as rows and columns of a 3x3 block.
void setRotation(Matrix4& r, const Quaternion& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // These formulas hold only for unit length, hence the normalized() in both callers. A quarter
    // turn about z (z = w = 0.7071) gives 0 here and 1 at (1, 0), taking +x to +y.
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
}
} // namespace

Matrix4 Matrix4::trs(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4 m;
    setRotation(m, r.normalized());
    // Scaling columns, not rows, applies the scale along the object's own axes before rotation.
    for (int row = 0; row < 3; ++row) {
        m.at(row, 0) *= s.x;
        m.at(row, 1) *= s.y;
        m.at(row, 2) *= s.z;
    }
    m.at(0, 3) = t.x;
    m.at(1, 3) = t.y;
    m.at(2, 3) = t.z;
    return m;
}

Matrix4 Matrix4::view(const Vector3& eye, const Quaternion& rotation) {
    // The inverse of the camera's pose: transpose of its rotation, then minus the rotated eye.
    Matrix4 rot;
    setRotation(rot, rotation.normalized());
    Matrix4 v;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) v.at(row, col) = rot.at(col, row);
    // Reads the rotation rows filled just above. Unrotated with the eye at z = -5, this yields +5,
    // putting the world origin 5 ahead.
    for (int row = 0; row < 3; ++row)
        v.at(row, 3) = -(v.at(row, 0) * eye.x + v.at(row, 1) * eye.y + v.at(row, 2) * eye.z);
    return v;
}

Matrix4 Matrix4::perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    const float f = static_cast<float>(
        1.0 / std::tan(static_cast<double>(verticalFovDegrees) * std::numbers::pi / 360.0));
    Matrix4 p;
    // Clears the corner (3, 3) as well, which must be 0 for w to equal z.
    p.m.fill(0.0f);
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    // Camera space keeps +z ahead, so w = z and depth runs from -1 (near) to +1 (far) without a flip.
    p.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    // For near 1 and far 3 the two terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3
    // gives (6 - 3) / 3 = 1.
    p.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    p.at(3, 2) = 1.0f;
    return p;
}

Matrix4 Matrix4::operator*(const Matrix4& b) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

std::array<float, 4> Matrix4::transform4(const Vector3& p) const {
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row)
        out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    return out;
}

Vector3 Matrix4::transformPoint(const Vector3& p) const {
    const auto v = transform4(p);
    const float w = v[3] != 0.0f ? v[3] : 1e-12f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

Vector3 Matrix4::transformPointAffine(const Vector3& p) const {
    const auto v = transform4(p);
    // Ignores w, so this suits matrices whose bottom row is 0 0 0 1; a projection needs
    // transformPoint.
    return {v[0], v[1], v[2]};
}

} // namespace engine
