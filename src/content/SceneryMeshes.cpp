#include "content/SceneryMeshes.h"

#include "content/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// Turns local z into world y, for round things that stand upright.
const Quaternion ZUp = Quaternion::angleAxis(-90.0f, Vector3::right());

// For tubes and ellipsoids, whose long axis is local z: their third radius or z range then
// measures height. Boxes and slabs use at() and keep the world axes.
Pose upright(Vector3 at = {}) { return Pose{at, ZUp}; }
Pose at(Vector3 where) { return Pose{where, Quaternion::identity()}; }

// Variant 1 keeps the colour, 0 darkens it and 2 lightens it: with the default step the factors
// are 0.92, 1 and 1.08. Channels are capped at 1, and alpha is set to 1 whatever came in.
Color shade(Color c, int variant, float step = 0.08f) {
    const float k = 1.0f + step * static_cast<float>(variant - 1);
    return Color{std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1.0f};
}

constexpr Color Bark{0.33f, 0.23f, 0.15f, 1.0f};

// The height and crown size of each variant: medium, tall and slender, short and wide.
struct Form {
    float height, width;
};
// Clamps for itself, because sceneryShape passes the variant on just as its caller gave it.
Form formOf(int variant) {
    static constexpr Form forms[SceneryVariants] = {{1.0f, 1.0f}, {1.25f, 0.85f}, {0.8f, 1.2f}};
    return forms[std::clamp(variant, 0, SceneryVariants - 1)];
}

void broadleaf(MeshBuilder& b, int v) {
    const Form f = formOf(v);
    const float h = 16.0f * f.height, w = 6.5f * f.width;
    // The trunk is left open at both ends: the foot is on the ground, and the top at 0.55h is
    // inside the crown, which starts at about 0.2h.
    b.tube(upright(), 0.0f, 0.7f, 0.55f * h, 0.45f, 5, Bark, false, false);
    const Color leaf = shade({0.2f, 0.42f, 0.14f, 1}, v);
    // Centre 0.62h plus half-height 0.42h puts the top at 1.04h, just under the 1.05h that
    // sceneryShape gives the capsule.
    b.ellipsoid(upright({0.0f, 0.62f * h, 0.0f}), {w, w, 0.42f * h}, 7, 4, leaf);
    b.ellipsoid(upright({0.45f * w, 0.5f * h, 0.2f * w}), {0.6f * w, 0.6f * w, 0.25f * h}, 5, 3,
                shade(leaf, 2, 0.06f));
}

void conifer(MeshBuilder& b, int v, Color needles, Color tips) {
    const Form f = formOf(v);
    const float h = 22.0f * f.height, w = 5.0f * f.width;
    b.tube(upright(), 0.0f, 0.6f, 0.3f * h, 0.5f, 4, Bark, false, false);
    // Three tiers, each narrower and higher.
    for (int t = 0; t < 3; ++t) {
        // Tiers start at 0.18h, 0.43h and 0.68h and are each 0.42h tall, so every tier begins
        // below the tip of the one beneath and no gap shows. The trunk ends at 0.3h, inside the
        // lowest tier.
        const float base = (0.18f + 0.25f * t) * h;
        const float radius = w * (1.0f - 0.25f * t);
        b.tube(upright(), base, radius, base + 0.42f * h, 0.0f, 6, t == 2 ? tips : needles, true, false);
    }
}

void palm(MeshBuilder& b, int v) {
    const Form f = formOf(v);
    const float h = 14.0f * f.height;
    // A trunk leaning a little, in four pieces.
    Vector3 at;
    // The sideways lean grows with the variant: x is 0.01, 0.06 and 0.11 for variants 0, 1 and 2.
    const Vector3 lean(0.05f * (v - 1) + 0.06f, 1.0f, 0.03f);
    for (int s = 0; s < 4; ++s) {
        const Vector3 next = at + lean.normalized() * (0.25f * h);
        // Each piece starts with the radius the last one ended on (0.55 to 0.47, 0.47 to 0.39 and
        // so on), so the joints match and only the two outer ends need caps. The up hint is world
        // forward because the trunk runs almost along world up, which would leave the rotation
        // ill-defined.
        b.tube(Pose{at, Quaternion::lookRotation(next - at, Vector3::forward())}, 0.0f, 0.55f - 0.08f * s,
               (next - at).length(), 0.47f - 0.08f * s, 6, shade({0.45f, 0.35f, 0.22f, 1}, v), s == 0,
               s == 3);
        at = next;
    }
    const Color frond = shade({0.22f, 0.5f, 0.16f, 1}, v);
    // The loop above has left `at` on the top of the trunk, where all the fronds are rooted.
    for (int i = 0; i < 7; ++i) {
        const Quaternion yaw = Quaternion::angleAxis(360.0f * i / 7.0f + 20.0f * v, Vector3::up());
        const Quaternion droop = Quaternion::angleAxis(25.0f, Vector3::right());
        // The droop is applied first and the yaw second, so every frond hangs down in its own
        // direction. At width 1 a tip 7 out drops 7 * sin 25°, about 3 below the trunk top.
        b.slab(Pose{at, yaw * droop},
               {{0.0f, 0.0f, 0.0f}, {1.2f, 0.0f, 3.0f}, {0.3f, 0.0f, 7.0f * f.width}, {-1.2f, 0.0f, 3.0f}},
               Vector3::up(), 0.2f, frond);
    }
}

void cactus(MeshBuilder& b, int v) {
    const Form f = formOf(v);
    const float h = 9.0f * f.height;
    const Color skin = shade({0.28f, 0.48f, 0.25f, 1}, v);
    b.tube(upright(), 0.0f, 0.7f, h, 0.6f, 7, skin, false, true);
    for (int side : {-1, 1}) {
        // The arms sit at different heights, 0.35h for side -1 and 0.59h for side 1.
        const float y = (0.35f + 0.12f * (side + 1)) * h;
        const float x = 1.8f * side;
        b.tube(Pose{{0.0f, y, 0.0f}, Quaternion::angleAxis(90.0f * side, Vector3::up())}, 0.0f, 0.4f,
               std::fabs(x), 0.4f, 6, skin, false, false);
        // Starts 0.4 lower, the radius of the horizontal piece, so that the elbow is closed
        // underneath.
        b.tube(upright({x, y - 0.4f, 0.0f}), 0.0f, 0.42f, 0.3f * h * f.width, 0.38f, 6, skin, true, true);
    }
}

void rock(MeshBuilder& b, int v, Color stone) {
    const Form f = formOf(v);
    const float w = 7.0f * f.width, h = 5.0f * f.height;
    // The turn by 35° per variant is about the ellipsoid's own z before ZUp stands it up, so it
    // acts as a yaw. The stone reaches 0.7h below the origin, which keeps its underside buried
    // where the ground falls away.
    b.ellipsoid(Pose{{0.0f, 0.3f * h, 0.0f}, ZUp * Quaternion::angleAxis(35.0f * v, Vector3::forward())},
                {w, 0.75f * w, h}, 7, 4, shade(stone, v));
    // The smaller stone takes the opposite shade, 2 - v, so in variants 0 and 2 it stands out
    // against the larger one.
    b.ellipsoid(Pose{{0.6f * w, 0.15f * h, 0.3f * w}, ZUp}, {0.5f * w, 0.45f * w, 0.55f * h}, 6, 3,
                shade(stone, 2 - v, 0.06f));
}

// Walls, and a ridged roof along z.
void gabled(MeshBuilder& b, Vector3 half, float roofRise, float overhang, Color wall, Color roof) {
    // The centre is raised by half.y to put the base at 0. The ridge ends up at 2 * half.y +
    // roofRise, for a house 6 + 3.5 = 9.5, which is the box height in sceneryShape.
    b.box(at({0.0f, half.y, 0.0f}), half, wall);
    const float w = half.x + overhang;
    b.slab(at({0.0f, 2.0f * half.y, 0.0f}), {{-w, 0.0f, 0.0f}, {0.0f, roofRise, 0.0f}, {w, 0.0f, 0.0f}},
           Vector3::forward(), 2.0f * (half.z + overhang), roof);
}

void house(MeshBuilder& b, int v) {
    const Color walls[SceneryVariants] = {
        {0.86f, 0.82f, 0.72f, 1}, {0.78f, 0.7f, 0.6f, 1}, {0.9f, 0.9f, 0.86f, 1}};
    const Color roofs[SceneryVariants] = {
        {0.62f, 0.22f, 0.16f, 1}, {0.35f, 0.3f, 0.3f, 1}, {0.5f, 0.28f, 0.18f, 1}};
    const int k = std::clamp(v, 0, SceneryVariants - 1);
    gabled(b, {4.0f + v, 3.0f, 6.0f + v}, 3.5f, 0.6f, walls[k], roofs[k]);
    // Spans y 6.4 to 9.6: the foot is hidden under the roof slope and the top just clears the
    // ridge at 9.5.
    b.box(at({2.0f, 8.0f, -2.0f}), {0.5f, 1.6f, 0.5f}, {0.45f, 0.4f, 0.38f, 1}); // chimney
}

void chalet(MeshBuilder& b, int v) {
    gabled(b, {5.0f, 3.5f, 6.0f}, 4.5f, 1.2f, shade({0.5f, 0.34f, 0.2f, 1}, v), {0.9f, 0.92f, 0.95f, 1});
}

void adobe(MeshBuilder& b, int v) {
    const Color clay = shade({0.8f, 0.6f, 0.42f, 1}, v, 0.05f);
    b.box(at({0.0f, 3.0f, 0.0f}), {5.0f + v, 3.0f, 5.0f}, clay);
    b.box(at({2.0f, 7.5f, 1.0f}), {2.5f, 1.5f, 2.5f}, shade(clay, 2, 0.05f));
    // A darker rim around the flat roof, from 6.0 to 6.4, standing out 0.3 beyond the walls.
    b.box(at({0.0f, 6.2f, 0.0f}), {5.3f + v, 0.2f, 5.3f}, shade(clay, 0, 0.1f));
}

void pagoda(MeshBuilder& b, int v) {
    const Color wall{0.7f, 0.18f, 0.12f, 1}, roof = shade({0.22f, 0.24f, 0.26f, 1}, v);
    // Three to five tiers. Walls narrow by 0.7 per tier, so the topmost of five is still 5 - 2.8 =
    // 2.2 in half-width.
    const int tiers = 3 + v;
    for (int t = 0; t < tiers; ++t) {
        const float y = 5.0f * t, w = 5.0f - 0.7f * t;
        b.box(at({0.0f, y + 2.0f, 0.0f}), {w, 2.0f, w}, wall);
        // A wide flat roof that lifts a little at its rim.
        b.tube(upright({0.0f, y + 4.0f, 0.0f}), 0.0f, w + 3.0f, 1.2f, 0.8f, 4, roof, true, true);
    }
    // The spire starts where the next tier would and adds 4, giving 19, 24 or 29 in all, the same
    // sum as in sceneryShape.
    b.tube(upright({0.0f, 5.0f * tiers, 0.0f}), 0.0f, 0.3f, 4.0f, 0.0f, 4, {0.8f, 0.65f, 0.2f, 1}, true,
           false);
}

void hut(MeshBuilder& b, int v) {
    const Color wall = shade({0.55f, 0.45f, 0.32f, 1}, v), roof = shade({0.7f, 0.6f, 0.36f, 1}, v);
    b.tube(upright(), 0.0f, 4.0f, 3.0f, 4.0f, 8, wall, false, false);
    b.tube(upright({0.0f, 3.0f, 0.0f}), 0.0f, 5.0f, 4.0f, 0.0f, 8, roof, true, false);
}

// The stand-ins: a handful of triangles in the piece's main colour and outline.
bool farStandIn(MeshBuilder& b, SceneryKind kind, int v) {
    const Form f = formOf(v);
    switch (kind) {
    case SceneryKind::Broadleaf: {
        const float h = 16.0f * f.height, w = 6.5f * f.width;
        b.ellipsoid(upright({0.0f, 0.6f * h, 0.0f}), {w, w, 0.5f * h}, 5, 2,
                    shade({0.24f, 0.46f, 0.17f, 1}, v));
        return true;
    }
    case SceneryKind::Pine:
    case SceneryKind::SnowPine: {
        const float h = 22.0f * f.height, w = 5.0f * f.width;
        const Color c =
            kind == SceneryKind::Pine ? shade({0.12f, 0.3f, 0.15f, 1}, v) : Color{0.7f, 0.78f, 0.76f, 1};
        // One cone replaces trunk and tiers. For the snowy kind a single pale colour blends the
        // green needles and white tips, and does not vary.
        b.tube(upright(), 0.1f * h, w, h, 0.0f, 4, c, true, false);
        return true;
    }
    case SceneryKind::Palm: {
        const float h = 14.0f * f.height;
        b.tube(upright(), 0.0f, 0.5f, h, 0.4f, 3, shade({0.45f, 0.35f, 0.22f, 1}, v), false, false);
        b.ellipsoid(upright({0.0f, h, 0.0f}), {6.0f * f.width, 6.0f * f.width, 1.5f}, 4, 2,
                    shade({0.22f, 0.5f, 0.16f, 1}, v));
        return true;
    }
    case SceneryKind::Cactus:
        b.tube(upright(), 0.0f, 0.9f, 9.0f * f.height, 0.7f, 4, shade({0.28f, 0.48f, 0.25f, 1}, v), false,
               true);
        return true;
    case SceneryKind::Rock:
    case SceneryKind::IceRock: {
        const float w = 7.0f * f.width, h = 5.0f * f.height;
        const Color stone =
            kind == SceneryKind::Rock ? Color{0.48f, 0.45f, 0.42f, 1} : Color{0.72f, 0.84f, 0.92f, 1};
        b.ellipsoid(upright({0.0f, 0.3f * h, 0.0f}), {w, 0.75f * w, h}, 4, 2, shade(stone, v));
        return true;
    }
    default: return false; // buildings are few triangles already
    }
}

} // namespace

std::shared_ptr<engine::Mesh> buildSceneryMesh(SceneryKind kind, int variant, std::string name, bool far) {
    MeshBuilder b;
    // The builders rely on this clamp: house and adobe add v to their sizes and pagoda adds it to
    // its tier count.
    const int v = std::clamp(variant, 0, SceneryVariants - 1);
    if (far && farStandIn(b, kind, v)) return b.build(std::move(name));
    switch (kind) {
    case SceneryKind::Broadleaf: broadleaf(b, v); break;
    case SceneryKind::Pine:
        conifer(b, v, shade({0.12f, 0.3f, 0.15f, 1}, v), shade({0.14f, 0.34f, 0.17f, 1}, v));
        break;
    case SceneryKind::SnowPine:
        conifer(b, v, shade({0.15f, 0.3f, 0.2f, 1}, v), {0.92f, 0.95f, 0.98f, 1});
        break;
    case SceneryKind::Palm: palm(b, v); break;
    case SceneryKind::Cactus: cactus(b, v); break;
    case SceneryKind::Rock: rock(b, v, {0.48f, 0.45f, 0.42f, 1}); break;
    case SceneryKind::IceRock: rock(b, v, {0.72f, 0.84f, 0.92f, 1}); break;
    case SceneryKind::House: house(b, v); break;
    case SceneryKind::Chalet: chalet(b, v); break;
    case SceneryKind::Adobe: adobe(b, v); break;
    case SceneryKind::Pagoda: pagoda(b, v); break;
    case SceneryKind::Hut: hut(b, v); break;
    }
    return b.build(std::move(name));
}

SceneryShape sceneryShape(SceneryKind kind, int variant) {
    const Form f = formOf(variant);
    const int v = std::clamp(variant, 0, SceneryVariants - 1);
    SceneryShape s;
    switch (kind) {
    case SceneryKind::Broadleaf:
        // Narrower than the crown (5.5 against 6.5 at width 1), so brushing the outermost leaves
        // is not a hit. Conifers and palms follow the same idea, and a palm's fronds lie mostly
        // outside its capsule.
        s.radius = 5.5f * f.width;
        s.height = 16.0f * f.height * 1.05f;
        break;
    case SceneryKind::Pine:
    case SceneryKind::SnowPine:
        s.radius = 3.5f * f.width;
        s.height = 22.0f * f.height * 1.02f;
        break;
    case SceneryKind::Palm:
        s.radius = 2.0f;
        s.height = 14.0f * f.height;
        break;
    case SceneryKind::Cactus:
        s.radius = 1.6f;
        s.height = 9.0f * f.height;
        break;
    case SceneryKind::Rock:
    case SceneryKind::IceRock:
        s.radius = 6.0f * f.width;
        // An upright capsule cannot be shorter than its diameter, here 12 * width. That term is
        // the larger for all three variants (12, 10.2 and 14.4), so the shape is a sphere.
        s.height = std::max(12.0f * f.width, 6.0f * f.height);
        break;
    case SceneryKind::House:
        s.box = true;
        // The walls' full footprint, 2 * (4 + v) by 2 * (6 + v); the roof overhang is left out.
        s.size = {8.0f + 2 * v, 9.5f, 12.0f + 2 * v};
        break;
    case SceneryKind::Chalet:
        s.box = true;
        s.size = {10.0f, 11.5f, 12.0f};
        break;
    case SceneryKind::Adobe:
        s.box = true;
        s.size = {10.0f + 2 * v, 9.0f, 10.0f};
        break;
    case SceneryKind::Pagoda:
        s.box = true;
        s.size = {10.0f, 5.0f * (3 + v) + 4.0f, 10.0f};
        break;
    case SceneryKind::Hut:
        s.radius = 4.0f;
        s.height = 7.0f;
        break;
    }
    return s;
}

} // namespace content
