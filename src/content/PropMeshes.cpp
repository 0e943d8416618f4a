/*
 * Builds small prop meshes from a few primitive solids, with all sizes and colours fixed in the
 * code. Each public function fills a MeshBuilder of its own and returns what build makes of it
 * under a name, so the functions pass no state to one another and need no order of calls. Long
 * props lie along z about the origin. Parts that meet are made to overlap or to share a ring, so
 * that no gap shows between them.
 */
#include "content/PropMeshes.h"

#include "content/MeshBuilder.h"

#include <string>

namespace content {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

constexpr Color Glow{1.0f, 0.6f, 0.2f, 1.0f};
constexpr Color FinGrey{0.45f, 0.47f, 0.5f, 1.0f};
constexpr Color Burnt{0.16f, 0.15f, 0.14f, 1.0f};
constexpr Color Metal{0.5f, 0.52f, 0.55f, 1.0f};

// Turns local z into world y, for round things that stand upright.
const Quaternion ZUp = Quaternion::angleAxis(-90.0f, Vector3::right());

// `count` fins spaced evenly around the z axis, each a trapezoid out from radius r.
void fins(MeshBuilder& b, int count, float r, float rootLE, float rootChord, float span, float tipChord,
          float angleOffset, Color color) {
    // The angle steps by 360 / count: four fins with an offset of 45 stand at 45, 135, 225 and 315
    // degrees. The product with 360.0f comes first, so the division is done in floats and a count
    // such as 7 is still spaced evenly.
    for (int i = 0; i < count; ++i) {
        const Pose pose{{}, Quaternion::angleAxis(angleOffset + 360.0f * i / count, Vector3::forward())};
        // The root starts at half the radius, inside the body, so no gap opens against the flat
        // sides of the tube. The trailing edge runs straight out at rootLE - rootChord and only
        // the leading edge slopes. The missile's rear fins end at -0.95 - 0.45 = -1.4, level with
        // its tail, and reach out to 0.12 + 0.22 = 0.34.
        b.slab(pose,
               {{r * 0.5f, 0.0f, rootLE},
                {r + span, 0.0f, rootLE - rootChord + tipChord},
                {r + span, 0.0f, rootLE - rootChord},
                {r * 0.5f, 0.0f, rootLE - rootChord}},
               Vector3::up(), 0.03f, color);
    }
}

} // namespace

std::shared_ptr<engine::Mesh> buildMissileMesh() {
    MeshBuilder b;
    const Pose o{};
    const float r = 0.12f;
    b.tube(o, -1.4f, r, 1.15f, r, 12, {0.92f, 0.92f, 0.9f, 1});
    // The nose takes over the body's end ring: same z, same radius and the same 12 sides. Change
    // one of them alone and a step shows at the joint.
    b.tube(o, 1.15f, r, 1.6f, 0.0f, 12, {0.5f, 0.52f, 0.55f, 1});
    // Straddles the body's end at -1.4, half sunk and half sticking out by 0.05, so the glowing
    // end does not lie in the same plane as the body's.
    b.tube(o, -1.45f, r * 0.7f, -1.35f, r * 0.7f, 12, Glow);
    fins(b, 4, r, -0.95f, 0.45f, 0.22f, 0.15f, 45.0f, FinGrey);
    fins(b, 4, r, 0.45f, 0.3f, 0.1f, 0.1f, 45.0f, FinGrey);
    return b.build("missile");
}

std::shared_ptr<engine::Mesh> buildRocketMesh() {
    MeshBuilder b;
    const Pose o{};
    const float r = 0.09f;
    b.tube(o, -0.85f, r, 0.6f, r, 10, {0.35f, 0.4f, 0.25f, 1});
    b.tube(o, 0.6f, r, 0.85f, 0.0f, 10, {0.85f, 0.12f, 0.1f, 1});
    b.tube(o, -0.9f, r * 0.7f, -0.8f, r * 0.7f, 10, Glow);
    // The trailing edge falls at -0.55 - 0.3 = -0.85, the tail of the body, so a change of body
    // length has to move rootLE as well.
    fins(b, 4, r, -0.55f, 0.3f, 0.14f, 0.12f, 0.0f, FinGrey);
    return b.build("rocket");
}

std::shared_ptr<engine::Mesh> buildBulletTracerMesh() {
    MeshBuilder b;
    using S = MeshBuilder::Section;
    // Brightest at the head, fading to a thin tail.
    b.loft({}, {S{-1.5f, 0.0f, 0.0f, 0.0f}, S{0.9f, 0.04f, 0.04f, 0.0f}, S{1.5f, 0.0f, 0.0f, 0.0f}}, 6,
           {1.0f, 0.85f, 0.35f, 1});
    // The pale head swallows the front of the streak: at z = 1.35 the streak has thinned to 0.04 *
    // 0.15 / 0.6 = 0.01, well inside the 0.06 here.
    b.loft({}, {S{1.1f, 0.0f, 0.0f, 0.0f}, S{1.35f, 0.06f, 0.06f, 0.0f}, S{1.6f, 0.0f, 0.0f, 0.0f}}, 6,
           {1.0f, 1.0f, 0.8f, 1});
    return b.build("bullet_tracer");
}

std::shared_ptr<engine::Mesh> buildShellCasingMesh() {
    MeshBuilder b;
    const Color brass{0.85f, 0.65f, 0.25f, 1};
    b.tube({}, -0.075f, 0.022f, 0.06f, 0.022f, 12, brass);
    b.tube({}, 0.06f, 0.022f, 0.075f, 0.016f, 12, brass);
    // The rim is wider than the case (0.026 against 0.022) and starts 0.005 behind it, so it wraps
    // the base rather than sharing its surfaces.
    b.tube({}, -0.08f, 0.026f, -0.07f, 0.026f, 12, {0.7f, 0.5f, 0.2f, 1});
    return b.build("shell_casing");
}

std::shared_ptr<engine::Mesh> buildCoinMesh() {
    MeshBuilder b;
    const Color gold{1.0f, 0.8f, 0.2f, 1};
    const Color darkGold{0.85f, 0.6f, 0.1f, 1};
    b.tube({}, -0.06f, 0.88f, 0.06f, 0.88f, 32, gold);
    // The rim's tube covers radii 0.8 to 1.0, so the disc's edge at 0.88 is buried in it and the
    // whole coin has radius 1.
    b.torus({}, 0.9f, 0.1f, 32, 8, darkGold);
    // A raised diamond emblem on each face.
    for (float side : {-1.0f, 1.0f})
        b.slab({{0.0f, 0.0f, side * 0.07f}, {}},
               {{0.0f, 0.45f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.0f, -0.45f, 0.0f}, {-0.3f, 0.0f, 0.0f}},
               Vector3::forward(), 0.04f, darkGold);
    return b.build("coin");
}

std::shared_ptr<engine::Mesh> buildDiamondMesh() {
    MeshBuilder b;
    const Pose upright{{}, ZUp};
    // Pavilion down to the point, crown up to the table; they share the girdle ring, so neither needs a cap
    // there. Flat shading makes the facets.
    b.tube(upright, -0.9f, 0.0f, 0.0f, 0.8f, 10, {0.7f, 0.02f, 0.08f, 1}, false, false);
    // Both tubes must keep 10 sides and radius 0.8 at z = 0, since no cap would hide a mismatch.
    // Only the table is closed; the point has no radius to close.
    b.tube(upright, 0.0f, 0.8f, 0.35f, 0.45f, 10, {0.95f, 0.12f, 0.2f, 1}, false, true);
    return b.build("diamond");
}

std::shared_ptr<engine::Mesh> buildPortalRingMesh() {
    MeshBuilder b;
    b.torus({}, 10.0f, 0.8f, 48, 10, {0.35f, 0.2f, 0.95f, 1});
    // Covers radii 8.88 to 9.32 while the large tube begins at 9.2, so it sits partly sunk in the
    // inner side as a lining.
    b.torus({{0.0f, 0.0f, 0.0f}, {}}, 9.1f, 0.22f, 48, 6, {0.3f, 0.95f, 1.0f, 1});
    return b.build("portal_ring");
}

std::shared_ptr<engine::Mesh> buildBirdMesh() {
    MeshBuilder b;
    const Color dark{0.12f, 0.12f, 0.14f, 1};
    b.ellipsoid({}, {0.12f, 0.1f, 0.45f}, 6, 4, dark);
    // Wings raised in a shallow V, swept back a little.
    for (float side : {-1.0f, 1.0f}) {
        const Pose wing{{}, Quaternion::angleAxis(side * -12.0f, Vector3::forward())};
        // Both roots lie on the body's axis, hidden within its half-width of 0.12, so the wings
        // join without a seam.
        b.slab(wing, {{0.0f, 0.0f, 0.2f}, {side * 1.1f, 0.0f, -0.1f}, {side * 1.0f, 0.0f, -0.3f}, {0.0f, 0.0f, -0.15f}},
               Vector3::up(), 0.03f, dark);
    }
    return b.build("bird");
}

// Any variant other than 1 or 2 gives the pipe, and the number goes into the name as passed: 3 and
// 7 are one shape under two names.
std::shared_ptr<engine::Mesh> buildDebrisMesh(int variant) {
    MeshBuilder b;
    if (variant == 1) {
        // A torn chunk: a box with its corners pushed in and out.
        static constexpr float push[8][3] = {
            {-0.6f, -0.4f, -0.7f}, {0.5f, -0.5f, -0.6f}, {-0.45f, 0.5f, -0.5f}, {0.7f, 0.35f, -0.8f},
            {-0.5f, -0.6f, 0.5f},  {0.6f, -0.3f, 0.7f},  {-0.7f, 0.4f, 0.6f},   {0.4f, 0.6f, 0.45f}};
        // Corner numbers are bit patterns: bit 0 picks the side in x, bit 1 in y, bit 2 in z.
        // Corner 5 is thus right, low and front: (0.6, -0.3, 0.7). The signs in the table must
        // keep to this for the faces below to hold.
        Vector3 p[8];
        for (int i = 0; i < 8; ++i) p[i] = {push[i][0], push[i][1], push[i][2]};
        const Vector3 c = Vector3::zero();
        // Corners go round the face, hence 0, 1, 3, 2; plain counting order would cross over
        // itself. The lists do not all wind the same way seen from outside, so the centre c is
        // passed to tell which side faces out.
        b.quadAway(p[0], p[1], p[3], p[2], Burnt, c);
        b.quadAway(p[4], p[5], p[7], p[6], Metal, c);
        b.quadAway(p[0], p[1], p[5], p[4], Burnt, c);
        b.quadAway(p[2], p[3], p[7], p[6], Metal, c);
        b.quadAway(p[0], p[2], p[6], p[4], Metal, c);
        b.quadAway(p[1], p[3], p[7], p[5], Burnt, c);
    } else if (variant == 2) {
        // A shard of wing skin with a scorched edge.
        b.slab({},
               {{-1.2f, 0.0f, 0.6f},
                {0.4f, 0.0f, 0.9f},
                {1.1f, 0.0f, 0.1f},
                {0.6f, 0.0f, -0.8f},
                {-1.0f, 0.0f, -0.5f}},
               Vector3::up(), 0.08f, Metal);
        // Its corners lie just inside the plate's edge from (0.4, 0.9) to (1.1, 0.1) in x and z,
        // raised a little so the burnt colour shows on top.
        b.slab({{0.0f, 0.05f, 0.0f}, {}}, {{0.45f, 0.0f, 0.8f}, {1.05f, 0.0f, 0.12f}, {0.5f, 0.0f, 0.2f}},
               Vector3::up(), 0.04f, Burnt);
    } else {
        // A bent length of pipe.
        b.tube({}, -0.8f, 0.18f, 0.0f, 0.18f, 8, Metal);
        b.tube({{0.0f, 0.0f, 0.0f}, Quaternion::angleAxis(35.0f, Vector3::up())}, 0.0f, 0.18f, 0.7f, 0.14f, 8,
               Burnt);
        // A ball slightly wider than the pipe (0.19 against 0.18) fills the wedge that opens on
        // the outside of the bend.
        b.ellipsoid({}, {0.19f, 0.19f, 0.19f}, 8, 4, Metal);
    }
    return b.build("debris_" + std::to_string(variant));
}

std::shared_ptr<engine::Mesh> buildCubeMesh() {
    MeshBuilder b;
    // These are half sizes, so 0.5 gives sides of 1.
    b.box({}, {0.5f, 0.5f, 0.5f}, Color::white());
    return b.build("cube");
}

std::shared_ptr<engine::Mesh> buildSphereMesh() {
    MeshBuilder b;
    b.ellipsoid({}, {0.5f, 0.5f, 0.5f}, 24, 12, Color::white());
    return b.build("sphere");
}

} // namespace content
