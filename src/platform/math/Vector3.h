/*
 * Provides the three-float vector used for positions and directions, with arithmetic, products,
 * projections, angles and blends. Methods that need a direction treat lengths up to mathf::Epsilon
 * as having none and fall back to a defined result instead of dividing by almost zero. Angles come
 * from atan2 of the cross and dot products; slerp uses them in radians, while angle() and
 * signedAngle() return degrees. The static helpers take their arguments by value and leave the
 * caller's vectors unchanged.
 */
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"

namespace engine {

// A point or direction in the world frame: left-handed, x right, y up, z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison; use approximatelyEqual for computed values.
    constexpr bool operator==(const Vector3&) const = default;

    // Index 0 is x, 1 is y and 2 is z. With the assert compiled out, any other index selects z.
    float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    float sqrLength() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(sqrLength()); }
    // A length of 1e-5 or less gives zero(), not a unit vector, so code that relies on unit length
    // must handle that case.
    Vector3 normalized() const {
        const float len = length();
        return len > mathf::Epsilon ? *this / len : zero();
    }
    void normalize() { *this = normalized(); }

    static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, with length |a||b|sin(angle), hence zero for parallel ones.
    // Order sets the sign: cross(right(), up()) is forward(), and swapping the arguments gives
    // back().
    static Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vector3 a, Vector3 b) { return (a - b).length(); }
    // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
    // 2, 0).
    static Vector3 min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }

    static Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 lerp(Vector3 a, Vector3 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

    // Blends a -> b as directions from the origin: the angle between them and their lengths go linearly.
    static Vector3 slerp(Vector3 a, Vector3 b, float t) {
        t = mathf::clamp01(t);
        const float lenA = a.length();
        const float lenB = b.length();
        // A vector without length has no direction to turn from or to, so the blend is a straight
        // line.
        if (lenA <= mathf::Epsilon || lenB <= mathf::Epsilon) return lerp(a, b, t);
        const Vector3 da = a / lenA;
        const Vector3 db = b / lenB;
        const float theta = std::atan2(cross(da, db).length(), dot(da, db));
        const float len = lenA + (lenB - lenA) * t;
        // The part of db at right angles to da; it spans the plane of the turn, and its length is
        // sin(theta), which vanishes when the directions are parallel.
        Vector3 perp = db - da * dot(da, db);
        if (perp.sqrLength() <= 1e-12f) {
            // Same direction: there is nothing to turn, so only the length changes.
            if (dot(da, db) > 0.0f) return lerp(da, db, t).normalized() * len;
            // Opposite directions: any perpendicular will do, keep the choice stable.
            perp = cross(da, std::fabs(da.y) < 0.99f ? up() : right());
        }
        perp = perp.normalized();
        const float a2 = theta * t;
        // Turns da by a2 towards perp, then applies the blended length. For a = (1, 0, 0), b = (0,
        // 0, 2) and t = 0.5, theta is 90 degrees and len 1.5, giving about (1.06, 0, 1.06).
        return (da * std::cos(a2) + perp * std::sin(a2)) * len;
    }

    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d = target - current;
        const float dist = d.length();
        // Returning target itself makes arrival exact, with no rounding left over. The zero test
        // prevents a division by zero when maxDelta is negative.
        if (dist <= maxDelta || dist == 0.0f) return target;
        return current + d / dist * maxDelta;
    }

    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (0,
    // 2, 0) is 8 / 4 = 2 times it, (0, 4, 0).
    static Vector3 project(Vector3 v, Vector3 onNormal) {
        const float sqr = onNormal.sqrLength();
        if (sqr < mathf::Epsilon * mathf::Epsilon) return zero();
        return onNormal * (dot(v, onNormal) / sqr);
    }
    // With a zero planeNormal the projection is zero, so v comes back unchanged.
    static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) { return v - project(v, planeNormal); }
    // Needs a unit normal, as it does not normalise; either facing works. (1, -1, 0) against up()
    // has dot -1 and becomes (1, 1, 0).
    static Vector3 reflect(Vector3 inDirection, Vector3 normal) {
        return inDirection - normal * (2.0f * dot(inDirection, normal));
    }

    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float angle(Vector3 a, Vector3 b) {
        // Beyond this test neither input needs normalising, since both lengths scale cross and dot
        // alike and cancel in atan2.
        if (a.length() <= mathf::Epsilon || b.length() <= mathf::Epsilon) return 0.0f;
        // atan2 keeps precision for small and near-straight angles where acos does not.
        return std::atan2(cross(a, b).length(), dot(a, b)) * mathf::Rad2Deg;
    }
    // Angle from -> to, positive when the turn is positive about axis (left-hand rule).
    static float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // The axis only picks the sign; the angle is not measured in its plane. forward() to
        // right() about up() is +90. A zero dot counts as positive, so opposite vectors give +180.
        return angle(from, to) * mathf::sign(dot(axis, cross(from, to)));
    }

    static Vector3 clampLength(Vector3 v, float maxLength) {
        if (v.sqrLength() <= maxLength * maxLength) return v;
        return v.normalized() * maxLength;
    }
    // Compares the distance between the points with tolerance, squared on both sides to avoid a
    // root.
    static bool approximatelyEqual(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
        return (a - b).sqrLength() <= tolerance * tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

} // namespace engine
