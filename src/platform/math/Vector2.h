/*
 * Provides a two-float value type with the usual vector arithmetic, lengths and blends. Operators
 * work component by component and return new values; the compound forms and normalize() change the
 * vector in place. Length-based helpers build on sqrLength(), which spares a square root where
 * only a comparison is needed. Normalising goes through one threshold, mathf::Epsilon, so very
 * short vectors have no direction.
 */
#pragma once

#include <cassert>
#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison; use approximatelyEqual for computed values.
    constexpr bool operator==(const Vector2&) const = default;

    // Index 0 is x and 1 is y. The assert vanishes under NDEBUG, and any index other than 0 then
    // selects y.
    float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    float sqrLength() const { return x * x + y * y; }
    float length() const { return std::sqrt(sqrLength()); }
    // Returns zero() instead of dividing when the length is 1e-5 or less, so callers can test for
    // a missing direction by comparing with zero().
    Vector2 normalized() const {
        const float len = length();
        return len > mathf::Epsilon ? *this / len : zero();
    }
    void normalize() { *this = normalized(); }

    static float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return (a - b).length(); }
    static Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static Vector2 lerp(Vector2 a, Vector2 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
    // Shortens v to maxLength and keeps its direction: (3, 4) with maxLength 2 has 25 > 4, so it
    // becomes (0.6, 0.8) * 2 = (1.2, 1.6).
    static Vector2 clampLength(Vector2 v, float maxLength) {
        const float sqr = v.sqrLength();
        if (sqr <= maxLength * maxLength) return v;
        return v.normalized() * maxLength;
    }
    static Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Tolerance bounds the distance between the points, not each component: a difference of 0.9e-5
    // in both x and y is about 1.27e-5 long and fails the default.
    static bool approximatelyEqual(Vector2 a, Vector2 b, float tolerance = 1e-5f) {
        return (a - b).sqrLength() <= tolerance * tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

} // namespace engine
