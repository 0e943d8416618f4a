#pragma once

// Checks shared by the mesh tests: a mesh is drawable as stored, and a closed mesh is a set of sealed,
// outward-facing shells.

#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <vector>

namespace contenttest {

using engine::Mesh;
using engine::Vector3;

inline Vector3 corner(const Mesh& m, std::size_t t, int k) { return m.positions[m.indices[t + k]]; }
inline Vector3 faceCross(const Mesh& m, std::size_t t) {
    return Vector3::cross(corner(m, t, 1) - corner(m, t, 0), corner(m, t, 2) - corner(m, t, 0));
}

// Indices in range, one normal and colour per vertex, unit normals, bounds that hold exactly the vertices.
inline void expectDrawable(const Mesh& m) {
    ASSERT_FALSE(m.positions.empty()) << m.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << m.name;
    ASSERT_FALSE(m.indices.empty()) << m.name;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << m.name;
    ASSERT_EQ(m.colors.size(), m.positions.size()) << m.name;
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << m.name;
    for (const Vector3& n : m.normals) ASSERT_NEAR(n.length(), 1.0f, 1e-4f) << m.name;
    Vector3 lo = m.positions.front(), hi = lo;
    for (const Vector3& p : m.positions) {
        lo = Vector3::min(lo, p);
        hi = Vector3::max(hi, p);
    }
    EXPECT_EQ(m.boundsMin, lo) << m.name;
    EXPECT_EQ(m.boundsMax, hi) << m.name;
}

// Drawable, and every corner's normal agrees with its triangle's winding (flat-shaded parts).
inline void expectWellFormed(const Mesh& m) {
    expectDrawable(m);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 c = faceCross(m, t);
        for (int k = 0; k < 3; ++k)
            ASSERT_GT(Vector3::dot(c, m.normals[m.indices[t + k]]), 0.0f) << m.name << " triangle " << t / 3;
    }
}

// Drawable ground: every triangle and every smooth normal faces the sky. (A smooth normal on a knife-edge
// crest may lean away from one steep side, so corners are not held to their own triangles.)
inline void expectGroundWellFormed(const Mesh& m) {
    expectDrawable(m);
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        ASSERT_GT(faceCross(m, t).y, 0.0f) << m.name << " triangle " << t / 3;
    for (const Vector3& n : m.normals) ASSERT_GT(n.y, 0.0f) << m.name;
}

// Every edge a->b is matched by an edge b->a (the surface is sealed and consistently wound), and each
// connected shell encloses positive volume with the winding the renderer treats as front (so no shell is
// inside out).
inline void expectClosedOutward(const Mesh& m) {
    using Key = std::tuple<float, float, float>;
    auto key = [](Vector3 p) { return Key{p.x + 0.0f, p.y + 0.0f, p.z + 0.0f}; };
    std::map<std::pair<Key, Key>, std::vector<std::size_t>> edges; // directed edge -> triangles
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k)
            edges[{key(corner(m, t, k)), key(corner(m, t, (k + 1) % 3))}].push_back(t / 3);

    const std::size_t triangles = m.indices.size() / 3;
    std::vector<std::size_t> parent(triangles);
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    int unmatched = 0;
    for (const auto& [edge, tris] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second.size() != tris.size()) {
            ++unmatched;
            continue;
        }
        for (std::size_t a : tris)
            for (std::size_t b : back->second) parent[root(a)] = root(b);
    }
    EXPECT_EQ(unmatched, 0) << m.name << " has open or inconsistently wound edges";

    std::map<std::size_t, double> volume;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 a = corner(m, t, 0), b = corner(m, t, 1), c = corner(m, t, 2);
        volume[root(t / 3)] += Vector3::dot(a, Vector3::cross(b, c)) / 6.0;
    }
    for (const auto& [shell, v] : volume) EXPECT_GT(v, 0.0) << m.name << ": a shell faces inwards";
}

// Every face of a convex part turns away from a point inside it.
inline void expectFacesAwayFrom(const Mesh& m, Vector3 inside) {
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 centre = (corner(m, t, 0) + corner(m, t, 1) + corner(m, t, 2)) / 3.0f;
        EXPECT_GT(Vector3::dot(m.normals[m.indices[t]], centre - inside), 0.0f)
            << m.name << " triangle " << t / 3;
    }
}

} // namespace contenttest
