/*
 * Builds solid shapes out of single triangles and finishes them into a mesh ready to draw. Each
 * shape method works out its corners in local space, moves them through the pose and hands faces
 * with an interior point to quadAway or triangleAway, which fix the winding and pass them to
 * triangle. The vertices pile up in mesh_ until build moves them out and leaves the builder empty.
 * computeBounds also works alone on any mesh: it drops unusable triangles first, because the
 * normals it may rebuild depend on valid indices.
 */
#include "content/MeshBuilder.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using engine::Vector3;

// Left unnormalized: the length is twice the triangle's area, which triangle uses to spot slivers
// and computeBounds uses as a weight.
Vector3 faceNormal(Vector3 a, Vector3 b, Vector3 c) { return Vector3::cross(b - a, c - a); }

// Corners of an ellipse ring around the local z axis, starting at +x and turning towards +y.
std::vector<Vector3> ring(const Pose& pose, float z, float w, float h, float y, int sides) {
    std::vector<Vector3> out(static_cast<std::size_t>(sides));
    // The first corner is not repeated at the end, so callers wrap with (i + 1) % size. With 4
    // sides the corners fall at +x, +y, -x and -y.
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * engine::mathf::Pi * static_cast<float>(i) / static_cast<float>(sides);
        out[static_cast<std::size_t>(i)] = pose.apply({w * std::cos(a), y + h * std::sin(a), z});
    }
    return out;
}

} // namespace

void MeshBuilder::triangle(V a, V b, V c, C color) {
    const V n = faceNormal(a, b, c);
    const float len = n.length();
    // Slivers this thin carry no area worth drawing and would give a meaningless normal.
    if (len <= 1e-9f) return;
    const V unit = n / len;
    // Corners are never shared between triangles: each carries its own face's normal, which keeps
    // edges hard. Positions, normals and colours must grow together, as build and mirrorX rely on
    // equal lengths.
    for (V p : {a, b, c}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(unit);
        mesh_.colors.push_back(color);
    }
}

void MeshBuilder::triangleAway(V a, V b, V c, C color, V inside) {
    const V centre = (a + b + c) / 3.0f;
    // A negative dot means the normal points back towards `inside`; swapping two corners reverses
    // it. The point must lie behind the face's plane, or the face ends up turned the wrong way.
    if (V::dot(faceNormal(a, b, c), centre - inside) < 0.0f) std::swap(b, c);
    triangle(a, b, c, color);
}

void MeshBuilder::quadAway(V a, V b, V c, V d, C color, V inside) {
    // Each half is turned on its own, and a half with two equal corners is dropped by triangle.
    // That lets callers pass quads whose one edge has shrunk to a point, as at a cone's tip.
    triangleAway(a, b, c, color, inside);
    triangleAway(a, c, d, color, inside);
}

void MeshBuilder::box(const Pose& pose, V half, C color) {
    V p[8];
    // The bits of i choose the signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary 101) is
    // therefore +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        p[i] =
            pose.apply({(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
    const V inside = pose.origin;
    // Corners go around the face, hence 0, 1, 3, 2; in plain counting order the outline would
    // cross itself.
    quadAway(p[0], p[1], p[3], p[2], color, inside); // -z
    quadAway(p[4], p[5], p[7], p[6], color, inside); // +z
    quadAway(p[0], p[1], p[5], p[4], color, inside); // -y
    quadAway(p[2], p[3], p[7], p[6], color, inside); // +y
    quadAway(p[0], p[2], p[6], p[4], color, inside); // -x
    quadAway(p[1], p[3], p[7], p[5], color, inside); // +x
}

void MeshBuilder::tube(const Pose& pose, float z0, float r0, float z1, float r1, int sides, C color,
                       bool cap0, bool cap1) {
    sides = std::max(3, sides);
    const auto a = ring(pose, z0, r0, r0, 0.0f, sides);
    const auto b = ring(pose, z1, r1, r1, 0.0f, sides);
    // Halfway along the axis is behind the side faces and both caps, so one point serves them all,
    // whichever of z0 and z1 is larger.
    const V inside = pose.apply({0.0f, 0.0f, 0.5f * (z0 + z1)});
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t j = (i + 1) % a.size();
        quadAway(a[i], a[j], b[j], b[i], color, inside);
    }
    const V c0 = pose.apply({0.0f, 0.0f, z0});
    const V c1 = pose.apply({0.0f, 0.0f, z1});
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t j = (i + 1) % a.size();
        // A zero radius has no opening to cap. A tube with 6 sides and two caps comes to 12 side
        // and 12 cap triangles, or 72 vertices.
        if (cap0 && r0 > 0.0f) triangleAway(c0, a[i], a[j], color, inside);
        if (cap1 && r1 > 0.0f) triangleAway(c1, b[i], b[j], color, inside);
    }
}

void MeshBuilder::ellipsoid(const Pose& pose, V half, int sides, int rings, C color) {
    sides = std::max(3, sides);
    rings = std::max(2, rings);
    // Rings of latitude from the -z pole to the +z pole, so the long axis of a canopy or pod can be z.
    std::vector<std::vector<V>> bands;
    for (int k = 0; k <= rings; ++k) {
        // t runs from 0 to pi, so -cos(t) carries z from -half.z to +half.z. With 2 rings the
        // steps are pole, equator, pole, the fewest that enclose a volume.
        const float t = engine::mathf::Pi * static_cast<float>(k) / static_cast<float>(rings);
        const float s = std::sin(t);
        // The poles are single points: sin(pi) is not exactly 0 in float.
        const float radius = (k == 0 || k == rings) ? 0.0f : s;
        bands.push_back(ring(pose, -half.z * std::cos(t), half.x * radius, half.y * radius, 0.0f, sides));
    }
    for (int k = 0; k < rings; ++k) {
        const auto& a = bands[static_cast<std::size_t>(k)];
        const auto& b = bands[static_cast<std::size_t>(k + 1)];
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::size_t j = (i + 1) % a.size();
            // In the first and last band one edge is a pole, so only one triangle of each quad
            // survives: 8 sides and 4 rings give 8 + 16 + 16 + 8 = 48.
            quadAway(a[i], a[j], b[j], b[i], color, pose.origin);
        }
    }
}

void MeshBuilder::slab(const Pose& pose, const std::vector<V>& outline, V across, float thickness, C color) {
    if (outline.size() < 3) return;
    // Half the thickness goes to each side of the outline: 0.2 puts the two faces 0.1 away from
    // it. The length of `across` does not matter, only its direction.
    const V offset = across.normalized() * (0.5f * thickness);
    V centre;
    for (V p : outline) centre += p;
    centre /= static_cast<float>(outline.size());
    std::vector<V> top, bottom;
    for (V p : outline) {
        top.push_back(pose.apply(p + offset));
        bottom.push_back(pose.apply(p - offset));
    }
    // The average of the corners lies within a convex outline, so it can serve both as the hub of
    // the two fans and as the interior point. A concave outline could break both uses.
    const V inside = pose.apply(centre);
    const V topCentre = pose.apply(centre + offset), bottomCentre = pose.apply(centre - offset);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t j = (i + 1) % outline.size();
        triangleAway(topCentre, top[i], top[j], color, inside);
        triangleAway(bottomCentre, bottom[i], bottom[j], color, inside);
        quadAway(top[i], top[j], bottom[j], bottom[i], color, inside);
    }
}

void MeshBuilder::loft(const Pose& pose, const std::vector<Section>& sections, int sides, C color) {
    if (sections.size() < 2) return;
    sides = std::max(3, sides);
    std::vector<std::vector<V>> rings;
    // Every ring gets the same number of corners, so corner i of one section joins corner i of the
    // next.
    for (const Section& s : sections) rings.push_back(ring(pose, s.z, s.w, s.h, s.y, sides));
    auto centre = [&](std::size_t k) { return pose.apply({0.0f, sections[k].y, sections[k].z}); };
    for (std::size_t k = 0; k + 1 < sections.size(); ++k) {
        // Between two sections the body is locally convex about the midpoint of their centres.
        const V inside = (centre(k) + centre(k + 1)) * 0.5f;
        const auto& a = rings[k];
        const auto& b = rings[k + 1];
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::size_t j = (i + 1) % a.size();
            quadAway(a[i], a[j], b[j], b[i], color, inside);
        }
    }
    // Close open ends with fans; a point section needs none.
    const std::size_t last = sections.size() - 1;
    // Only the first and last sections can be open; those between are covered by the walls on both
    // sides.
    for (std::size_t end : {std::size_t{0}, last}) {
        const Section& s = sections[end];
        if (s.w <= 0.0f && s.h <= 0.0f) continue;
        const V c = centre(end);
        const V inside = (centre(0) + centre(last)) * 0.5f;
        const auto& r = rings[end];
        for (std::size_t i = 0; i < r.size(); ++i)
            triangleAway(c, r[i], r[(i + 1) % r.size()], color, inside);
    }
}

void MeshBuilder::torus(const Pose& pose, float R, float r, int around, int sides, C color) {
    around = std::max(3, around);
    sides = std::max(3, sides);
    std::vector<std::vector<V>> rings;
    std::vector<V> centres;
    for (int k = 0; k < around; ++k) {
        const float a = 2.0f * engine::mathf::Pi * static_cast<float>(k) / static_cast<float>(around);
        const V dir(std::cos(a), std::sin(a), 0.0f);
        // The centre line is kept in posed space beside the rings, since the torus's own middle
        // lies in the hole and would turn the inner faces the wrong way.
        centres.push_back(pose.apply(dir * R));
        std::vector<V> ringPoints;
        for (int i = 0; i < sides; ++i) {
            const float b = 2.0f * engine::mathf::Pi * static_cast<float>(i) / static_cast<float>(sides);
            // Angle b turns in the plane of `dir` and z: b = 0 is the outer rim at R + r, b = pi
            // the inner one at R - r. For R = 2 and r = 0.5 these are 2.5 and 1.5.
            ringPoints.push_back(pose.apply(dir * (R + r * std::cos(b)) + V(0.0f, 0.0f, r * std::sin(b))));
        }
        rings.push_back(std::move(ringPoints));
    }
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const std::size_t n = (k + 1) % rings.size();
        // The tube is convex about the centre line between its two rings.
        const V inside = (centres[k] + centres[n]) * 0.5f;
        for (std::size_t i = 0; i < rings[k].size(); ++i) {
            const std::size_t j = (i + 1) % rings[k].size();
            quadAway(rings[k][i], rings[k][j], rings[n][j], rings[n][i], color, inside);
        }
    }
}

void MeshBuilder::mirrorX(std::size_t from) {
    // Fixed before the loop, which appends to the same arrays and would otherwise go on to mirror
    // its own copies. `from` has to fall on a triangle boundary, such as a vertexCount() taken
    // between two parts.
    const std::size_t end = mesh_.positions.size();
    for (std::size_t t = from; t + 2 < end; t += 3) {
        // A mirror turns the winding around: swapping two corners turns it back.
        const std::size_t order[3] = {t, t + 2, t + 1};
        for (std::size_t i : order) {
            const V p = mesh_.positions[i];
            const V n = mesh_.normals[i];
            mesh_.positions.push_back({-p.x, p.y, p.z});
            mesh_.normals.push_back({-n.x, n.y, n.z});
            mesh_.colors.push_back(mesh_.colors[i]);
        }
    }
}

std::shared_ptr<engine::Mesh> MeshBuilder::build(std::string name) {
    auto mesh = std::make_shared<engine::Mesh>(std::move(mesh_));
    // A moved-from mesh has no guaranteed contents, so a fresh one is assigned before the builder
    // is used again.
    mesh_ = engine::Mesh{};
    mesh->name = std::move(name);
    mesh->indices.resize(mesh->positions.size());
    // Vertices already lie in triangle order, so the index list simply counts 0, 1, 2 and so on.
    for (std::size_t i = 0; i < mesh->indices.size(); ++i) mesh->indices[i] = static_cast<std::uint32_t>(i);
    computeBounds(*mesh);
    return mesh;
}

// Changes more than the bounds: it may shorten the index list, fill in colours, replace the
// normals and bring them to unit length.
void computeBounds(engine::Mesh& mesh) {
    const std::size_t count = mesh.positions.size();
    // Whole triangles whose corners all exist; anything else cannot be drawn.
    std::vector<std::uint32_t> kept;
    kept.reserve(mesh.indices.size());
    // Leftover indices are ignored: of 7, the first 6 form two triangles and the last is lost.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a < count && b < count && c < count) kept.insert(kept.end(), {a, b, c});
    }
    mesh.indices = std::move(kept);

    // Existing colours keep their places; missing ones become white and surplus ones are cut off.
    // Normals of the wrong count are instead thrown away and computed anew.
    if (mesh.colors.size() != count) mesh.colors.resize(count, engine::Color::white());
    if (mesh.normals.size() != count) {
        // Smooth normals from the triangles around each corner, weighted by area.
        mesh.normals.assign(count, Vector3::zero());
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            const Vector3 n = faceNormal(mesh.positions[a], mesh.positions[b], mesh.positions[c]);
            for (std::uint32_t i : {a, b, c}) mesh.normals[i] += n;
        }
    }
    for (Vector3& n : mesh.normals) {
        const Vector3 unit = n.normalized();
        // A corner that no triangle uses has a zero sum, as does one whose faces cancel out; it
        // gets the up direction so that every normal has a length.
        n = unit == Vector3::zero() ? Vector3::up() : unit;
    }

    if (count == 0) {
        // Must return here, since front() on an empty list is undefined.
        mesh.boundsMin = mesh.boundsMax = Vector3::zero();
        return;
    }
    // Starting from a real position rather than zero keeps the origin out of the box when the mesh
    // lies away from it. Positions no triangle uses still count.
    mesh.boundsMin = mesh.boundsMax = mesh.positions.front();
    for (const Vector3& p : mesh.positions) {
        mesh.boundsMin = Vector3::min(mesh.boundsMin, p);
        mesh.boundsMax = Vector3::max(mesh.boundsMax, p);
    }
}

} // namespace content
