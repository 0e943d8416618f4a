#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

// Where a part sits: its points are rotated, then moved to `origin`.
struct Pose {
    engine::Vector3 origin;
    engine::Quaternion rotation;
    engine::Vector3 apply(engine::Vector3 p) const { return origin + rotation * p; }
};

// Collects flat-shaded triangles (three vertices of their own each) into a Mesh. Every closed part is made of
// faces turned away from a point inside it, so front faces come out clockwise seen from outside however the
// part was described.
class MeshBuilder {
public:
    using V = engine::Vector3;
    using C = engine::Color;

    // A triangle whose corners already run clockwise seen from its front. Degenerate ones are dropped.
    void triangle(V a, V b, V c, C color);
    // A triangle (or quad, split along a-c) turned to face away from `inside`.
    void triangleAway(V a, V b, V c, C color, V inside);
    void quadAway(V a, V b, V c, V d, C color, V inside);

    // A box of the given half sizes.
    void box(const Pose& pose, V half, C color);
    // Sides and caps of a tube along local z from z0 to z1 with radii r0 and r1 (a radius of 0 makes a
    // point: a cone). `sides` corners per ring.
    void tube(const Pose& pose, float z0, float r0, float z1, float r1, int sides, C color, bool cap0 = true,
              bool cap1 = true);
    // An ellipsoid with the given half sizes, `rings` bands from pole to pole.
    void ellipsoid(const Pose& pose, V half, int sides, int rings, C color);
    // A convex polygon (corners in order, in local coordinates) extruded by `thickness` along `across`
    // (centred on the polygon): wings, fins, canards.
    void slab(const Pose& pose, const std::vector<V>& outline, V across, float thickness, C color);
    // A closed body lofted through rings: each section is an ellipse at z with half width w, half height h,
    // centred at height y. A section with w = h = 0 is a point (nose tip).
    struct Section {
        float z, w, h, y;
    };
    void loft(const Pose& pose, const std::vector<Section>& sections, int sides, C color);
    // A ring in the local xy plane around z: centre-line radius R, tube radius r.
    void torus(const Pose& pose, float R, float r, int around, int sides, C color);

    // Mirrors everything added since `from` across x = 0 and appends the copy.
    void mirrorX(std::size_t from);
    std::size_t vertexCount() const { return mesh_.positions.size(); }

    std::shared_ptr<engine::Mesh> build(std::string name);

private:
    engine::Mesh mesh_;
};

// Normals per vertex, colours, bounds and index ranges of a mesh agree with each other (for tests and for
// meshes made from outside data).
void computeBounds(engine::Mesh& mesh);

} // namespace content
