#pragma once

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace engine {

// A rotation. Positive angles turn by the left-hand rule (the frame is left-handed, y up, z forward): yaw +90
// turns forward to right, pitch +90 turns forward to down, roll +90 turns up to left. Angles are degrees.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Composition: (a * b) applies b first, then a.
    Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }

    // Rotates v (q v q^-1 for a unit q).
    Vector3 operator*(const Vector3& v) const {
        const Vector3 u(x, y, z);
        const Vector3 t = Vector3::cross(u, v) * 2.0f;
        return v + t * w + Vector3::cross(u, t);
    }

    // Exact comparison; use approximatelyEqual for computed rotations.
    constexpr bool operator==(const Quaternion&) const = default;

    static float dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    Quaternion normalized() const {
        const float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n <= mathf::Epsilon) return identity();
        return {x / n, y / n, z / n, w / n};
    }

    static Quaternion inverse(const Quaternion& q) {
        const float n2 = dot(q, q);
        if (n2 <= 0.0f) return identity();
        return {-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
    }

    static Quaternion angleAxis(float degrees, Vector3 axis) {
        const Vector3 n = axis.normalized();
        if (n == Vector3::zero()) return identity();
        const float half = degrees * mathf::Deg2Rad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    // Euler angles in degrees (x = pitch, y = yaw, z = roll), applied roll first, then pitch, then yaw.
    static Quaternion euler(float pitchX, float yawY, float rollZ) {
        return angleAxis(yawY, Vector3::up()) * angleAxis(pitchX, Vector3::right()) *
               angleAxis(rollZ, Vector3::forward());
    }
    static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }

    // Euler angles that rebuild this rotation through euler(), each in [0, 360). Looking straight up or down
    // (pitch 270 or 90), yaw and roll turn about the same axis: the whole heading goes to yaw, roll is 0.
    Vector3 eulerAngles() const {
        // Work in double: near the poles the angles come from small differences of products.
        double qx = x, qy = y, qz = z, qw = w;
        const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
        if (n <= 1e-12) return Vector3::zero();
        qx /= n;
        qy /= n;
        qz /= n;
        qw /= n;
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double m02 = 2.0 * (qx * qz + qy * qw);
        const double m10 = 2.0 * (qx * qy + qz * qw);
        const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        const double m12 = 2.0 * (qy * qz - qx * qw);
        const double m20 = 2.0 * (qx * qz - qy * qw);
        const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        // The rotation matrix is Ry(yaw) Rx(pitch) Rz(roll): m12 = -sin(pitch), m02/m22 and m10/m11 carry
        // yaw and roll scaled by cos(pitch).
        const double cosPitch = std::sqrt(0.5 * (m02 * m02 + m22 * m22 + m10 * m10 + m11 * m11));
        constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
        double pitch, yaw, roll;
        // Below this, float input noise dominates yaw and roll; folding everything into yaw then moves the
        // rotation by well under a thousandth of a degree.
        if (cosPitch < 2e-6) {
            pitch = m12 < 0.0 ? 90.0 : -90.0;
            yaw = std::atan2(-m20, m00) * kRad2Deg;
            roll = 0.0;
        } else {
            pitch = std::atan2(-m12, cosPitch) * kRad2Deg;
            yaw = std::atan2(m02, m22) * kRad2Deg;
            roll = std::atan2(m10, m11) * kRad2Deg;
        }
        return {wrap360(pitch), wrap360(yaw), wrap360(roll)};
    }

    // The rotation whose forward (0,0,1) points along forward and whose up is as close to up as possible.
    // A zero forward gives identity; a forward parallel to up gives the shortest turn from (0,0,1).
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
        const Vector3 f = forward.normalized();
        if (f == Vector3::zero()) return identity();
        Vector3 r = Vector3::cross(up, f);
        const float rLen = r.length();
        if (rLen <= 1e-6f * std::max(up.length(), 1.0f)) return fromToRotation(Vector3::forward(), f);
        r = r / rLen;
        const Vector3 u = Vector3::cross(f, r);
        return fromBasis(r, u, f);
    }

    // The shortest rotation turning direction from into direction to.
    static Quaternion fromToRotation(Vector3 from, Vector3 to) {
        const Vector3 a = from.normalized();
        const Vector3 b = to.normalized();
        if (a == Vector3::zero() || b == Vector3::zero()) return identity();
        const float d = Vector3::dot(a, b);
        if (d < -1.0f + 1e-6f) {
            // Half a turn about any axis across a; prefer the one nearest up so forward -> back is a yaw.
            Vector3 axis = Vector3::projectOnPlane(Vector3::up(), a);
            if (axis.sqrLength() < 1e-6f) axis = Vector3::projectOnPlane(Vector3::forward(), a);
            axis = axis.normalized();
            return {axis.x, axis.y, axis.z, 0.0f};
        }
        const Vector3 c = Vector3::cross(a, b);
        return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
    }

    // Angle in degrees between two rotations (0..180).
    static float angle(const Quaternion& a, const Quaternion& b) {
        // The relative rotation's vector part against its scalar part: precise for tiny angles, unlike acos.
        const double ax = a.x, ay = a.y, az = a.z, aw = a.w;
        const double bx = b.x, by = b.y, bz = b.z, bw = b.w;
        const double rx = aw * bx - ax * bw - ay * bz + az * by;
        const double ry = aw * by - ay * bw - az * bx + ax * bz;
        const double rz = aw * bz - az * bw - ax * by + ay * bx;
        const double rw = aw * bw + ax * bx + ay * by + az * bz;
        const double s = std::sqrt(rx * rx + ry * ry + rz * rz);
        return static_cast<float>(2.0 * std::atan2(s, std::fabs(rw)) * (180.0 / 3.14159265358979323846));
    }

    // True when a and b are the same rotation within the tolerance (q and -q count as the same).
    static bool approximatelyEqual(const Quaternion& a, const Quaternion& b, float degreesTolerance = 1e-3f) {
        return angle(a, b) <= degreesTolerance;
    }

    // Normalised linear blend along the shorter arc, t clamped.
    static Quaternion lerp(const Quaternion& a, Quaternion b, float t) {
        t = mathf::clamp01(t);
        if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
        return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t)
            .normalized();
    }

    // Constant-speed blend along the shorter arc, t clamped.
    static Quaternion slerp(const Quaternion& a, Quaternion b, float t) {
        t = mathf::clamp01(t);
        float d = dot(a, b);
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly the same rotation: sin(theta) is too small to divide by; the linear blend is exact enough.
        if (d > 0.9995f) return lerp(a, b, t);
        const float theta = std::acos(mathf::clamp(d, -1.0f, 1.0f));
        const float sinTheta = std::sin(theta);
        const float wa = std::sin((1.0f - t) * theta) / sinTheta;
        const float wb = std::sin(t * theta) / sinTheta;
        return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
            .normalized();
    }

    // Turns from towards to by at most maxDegrees (never past to).
    static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
        const float total = angle(from, to);
        if (total == 0.0f) return to;
        return slerp(from, to, maxDegrees / total);
    }

private:
    static float wrap360(double degrees) {
        double d = std::fmod(degrees, 360.0);
        if (d < 0.0) d += 360.0;
        const float f = static_cast<float>(d) + 0.0f; // + 0 turns -0 into 0
        return f >= 360.0f ? 0.0f : f;
    }

    // Rotation from an orthonormal basis: the images of x, y and z are the matrix columns r, u, f.
    static Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
        const float m00 = r.x, m01 = u.x, m02 = f.x;
        const float m10 = r.y, m11 = u.y, m12 = f.y;
        const float m20 = r.z, m21 = u.z, m22 = f.z;
        const float trace = m00 + m11 + m22;
        Quaternion q;
        if (trace > 0.0f) {
            const float s = std::sqrt(trace + 1.0f) * 2.0f;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.normalized();
    }
};

inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace engine
