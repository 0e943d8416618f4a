/*
 * Decides where pieces of scenery stand on a generated ground, merges them into chunk meshes, and
 * switches those meshes and their colliders by distance. The work starts in awake, which gets the
 * list of pieces from place, groups it by ground square, builds or reuses a full and a far mesh
 * for each square and records a chunk for it. After that update walks the chunks, measuring from
 * the player for colliders and from the camera for visibility. Colliders are built later from
 * indices into pieces_, so that list must stay as it is once chunks exist.
 */
#include "content/Scenery.h"

#include "content/MeshBuilder.h"
#include "content/ShowMesh.h"
#include "content/TerrainGenerator.h"
#include "content/TerrainNoise.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/StageObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>

namespace content {
namespace {

using engine::Vector3;

// The child that holds the chunk colliders Scenery makes (and finds again after a reload).
constexpr std::string_view CollidersHolder = "Colliders";

// One kind of piece in a theme: how many at density 1, where it may stand (height above the water relative
// to the peak, steepest slope as 1 - normal.y) and how it groups.
enum class Grouping { Forest, Scattered, Village };
// The tables below fill this by position, so the order of the fields matters. Heights are
// fractions of the peak, not world units.
struct Rule {
    SceneryKind kind;
    int count;
    float minHeight, maxHeight;
    float maxSlope;
    Grouping grouping;
    float minScale, maxScale;
};

// The order of rows counts: place draws all rules from one random sequence, so adding or changing
// a row also moves the pieces of the rows after it. Height bands may overlap to blend kinds, as
// Alpine's Pine up to 0.5 and SnowPine from 0.4 do.
std::vector<Rule> rulesFor(TerrainTheme theme) {
    using K = SceneryKind;
    using G = Grouping;
    switch (theme) {
    case TerrainTheme::Woodlands:
        return {{K::Broadleaf, 2400, 0.0f, 0.7f, 0.35f, G::Forest, 0.8f, 1.3f},
                {K::Pine, 1000, 0.25f, 0.95f, 0.4f, G::Forest, 0.8f, 1.3f},
                {K::Rock, 120, 0.1f, 1.0f, 0.8f, G::Scattered, 0.6f, 1.8f},
                {K::House, 60, 0.0f, 0.4f, 0.12f, G::Village, 0.9f, 1.2f}};
    case TerrainTheme::Desert:
        return {{K::Cactus, 500, 0.0f, 1.0f, 0.35f, G::Scattered, 0.7f, 1.4f},
                {K::Rock, 260, 0.0f, 1.0f, 0.9f, G::Scattered, 0.8f, 3.0f},
                {K::Palm, 90, 0.0f, 0.3f, 0.15f, G::Village, 0.9f, 1.2f},
                {K::Adobe, 50, 0.0f, 0.4f, 0.15f, G::Village, 0.9f, 1.3f}};
    case TerrainTheme::LonelyIsland:
        return {{K::Palm, 1500, 0.005f, 0.45f, 0.4f, G::Forest, 0.8f, 1.3f},
                {K::Broadleaf, 1300, 0.12f, 0.8f, 0.45f, G::Forest, 0.8f, 1.3f},
                {K::Rock, 140, 0.0f, 1.0f, 0.9f, G::Scattered, 0.6f, 2.0f},
                {K::Hut, 30, 0.01f, 0.2f, 0.15f, G::Village, 0.9f, 1.2f}};
    case TerrainTheme::Alpine:
        return {{K::Pine, 1700, 0.0f, 0.5f, 0.45f, G::Forest, 0.8f, 1.4f},
                {K::SnowPine, 600, 0.4f, 0.68f, 0.45f, G::Forest, 0.8f, 1.2f},
                {K::Rock, 220, 0.2f, 1.0f, 0.9f, G::Scattered, 1.0f, 3.0f},
                {K::Chalet, 40, 0.0f, 0.35f, 0.12f, G::Village, 0.9f, 1.2f}};
    case TerrainTheme::Arctic:
        return {{K::SnowPine, 500, 0.02f, 0.6f, 0.4f, G::Forest, 0.7f, 1.2f},
                {K::IceRock, 400, 0.0f, 1.0f, 0.9f, G::Scattered, 0.8f, 3.5f},
                {K::Hut, 25, 0.0f, 0.3f, 0.1f, G::Village, 1.0f, 1.3f}};
    case TerrainTheme::Asia:
        return {{K::Broadleaf, 900, 0.0f, 0.9f, 0.5f, G::Forest, 0.7f, 1.2f},
                {K::Pine, 400, 0.4f, 1.0f, 0.5f, G::Forest, 0.8f, 1.2f},
                {K::Pagoda, 25, 0.0f, 0.6f, 0.1f, G::Village, 0.9f, 1.1f},
                {K::House, 60, 0.0f, 0.5f, 0.1f, G::Village, 0.8f, 1.0f},
                {K::Rock, 100, 0.1f, 1.0f, 0.9f, G::Scattered, 0.6f, 1.6f}};
    }
    // Reached only by a value outside the cases above; place then has no rules to follow and
    // returns no pieces.
    return {};
}

// Folds one value into a running hash. The xor comes before the multiplication, so the order of
// the values matters as well as the values. The unsigned product wraps on overflow, which is well
// defined.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001b3ull; }

} // namespace

void Scenery::reflect(engine::Reflector& r) {
    r.field("Seed", Seed).help("Seed of the placement");
    // Radius and Density size the placement loops, ChunkSize the number of merged meshes.
    r.field("Radius", Radius, {0, 100000}).help("Pieces stand within this distance of the centre");
    // The cost in place grows with this: at 4, Woodlands asks for 2400 * 4 = 9600 Broadleaf, with
    // up to 12 tries for each.
    r.field("Density", Density, {0, 4}).help("Scales how many pieces of each kind");
    r.field("ChunkSize", ChunkSize, {50, 100000}).help("Side of the ground square merged into one mesh");
    r.field("NearDistance", NearDistance, {0, 1000000})
        .help("Chunks nearer the camera are drawn in full, farther ones as stand-ins");
    r.field("ViewDistance", ViewDistance, {0, 1000000}).help("Chunks farther from the camera are not drawn");
    r.field("Colliders", Colliders).help("Give the pieces colliders the aircraft can hit");
    r.field("ColliderDistance", ColliderDistance, {0, 1000000})
        .help("Colliders exist for the chunks this near the player's aircraft");
    r.field("Theme", Theme).help("The world whose trees, rocks and buildings stand here");
    // The vector's fields are reused: y holds the circle's z and z holds its radius.
    r.field("Clearings", Clearings).help("Circles kept free of pieces, each (x, z, radius)");
}

// Works by rejection: draws a random spot, drops it if a test fails, and tries again. All draws
// come from one generator in a fixed order, which is what makes the result repeatable; an extra
// draw or a reordered test shifts everything placed after it.
std::vector<Scenery::Piece> Scenery::place(const TerrainGenerator& terrain) const {
    // The added 1 keeps the generator's seed from being 0 when Seed is 0.
    engine::Random random(static_cast<std::uint64_t>(Seed) * 0x9e3779b97f4a7c15ull + 1u);
    const TerrainNoise forest(static_cast<std::uint32_t>(Seed) ^ 0x5bd1e995u);
    // At least 1, because relative heights are divided by it and flat ground could have a peak of
    // 0.
    const float peak = std::max(1.0f, terrain.peakHeight());
    // Without water the level is put far below any ground, so the dryness tests below reject
    // nothing.
    const float water = terrain.waterLevel().value_or(-1.0e9f);
    const float base = terrain.waterLevel().value_or(0.0f);
    // Stays 50 units short of the terrain's edge, however large Radius is. With a Size of 4000 and
    // a Radius of 2600 the reach is 1950.
    const float reach = std::min(Radius, 0.5f * terrain.Size - 50.0f);

    // Villages: a few spots on flat, dry ground, the first near the middle.
    std::vector<Vector3> villages;
    // Gives up after 400 tries, so rough or flooded ground may end with fewer than five villages,
    // or none.
    for (int attempt = 0; attempt < 400 && villages.size() < 5; ++attempt) {
        const float spread = villages.empty() ? 0.35f : 0.85f;
        const float x = random.range(-spread, spread) * reach, z = random.range(-spread, spread) * reach;
        const float h = terrain.surfaceHeight(x, z);
        // Sums the height change over 20 units along x and along z. The limit of 3 below allows,
        // for example, a rise of 1 one way and 2 the other.
        const float slope = std::fabs(terrain.surfaceHeight(x + 20.0f, z) - h) +
                            std::fabs(terrain.surfaceHeight(x, z + 20.0f) - h);
        if (h < water + 2.0f || slope > 3.0f) continue;
        villages.emplace_back(x, h, z);
    }

    std::vector<Piece> pieces;
    for (const Rule& rule : rulesFor(Theme)) {
        // Rounded to the nearest whole piece: a count of 25 at density 0.5 asks for 13. A negative
        // density counts as 0.
        const int wanted =
            static_cast<int>(std::lround(static_cast<float>(rule.count) * std::max(0.0f, Density)));
        int placed = 0;
        // The cap on tries ends the loop when little ground suits the rule, so fewer pieces than
        // wanted may be placed.
        for (int attempt = 0; attempt < wanted * 12 && placed < wanted; ++attempt) {
            float x, z;
            if (rule.grouping == Grouping::Village) {
                // No later try could find a village either, so the rule is dropped at once.
                if (villages.empty()) break;
                const Vector3 v = villages[static_cast<std::size_t>(
                    random.rangeExclusive(0, static_cast<int>(villages.size())))];
                // Pieces stand 30 to 250 units out, which leaves the middle of the village open.
                // The square root offsets the crowding near the centre that a plain random
                // distance would give: a draw of 0.25 lands at 140, not 85.
                const float angle = random.range(0.0f, 6.2831853f),
                            d = 30.0f + 220.0f * std::sqrt(random.value());
                x = v.x + d * std::cos(angle);
                z = v.z + d * std::sin(angle);
            } else {
                x = random.range(-reach, reach);
                z = random.range(-reach, reach);
            }
            // Cuts the square of random spots down to a circle. It also drops village pieces that
            // fall outside the reach, as a village centre may lie near or beyond it.
            if (x * x + z * z > reach * reach) continue;
            // The circle's edge itself is outside, so a clearing of radius 0 clears nothing.
            const auto inside = [x, z](const Vector3& c) {
                return (x - c.x) * (x - c.x) + (z - c.y) * (z - c.y) < c.z * c.z;
            };
            if (std::any_of(Clearings.begin(), Clearings.end(), inside)) continue;
            // The noise is compared with a random threshold, not a fixed one, so forests thin out
            // at their edges. At 0.45 or more a spot always passes, below -0.05 it always fails,
            // and at 0.2 it passes about half the time. The threshold is drawn only for forest
            // rules.
            if (rule.grouping == Grouping::Forest &&
                forest.fractal(x / 420.0f, z / 420.0f, 3) < random.range(-0.05f, 0.45f))
                continue;
            const float h = terrain.surfaceHeight(x, z);
            if (h < water + 0.5f) continue;
            const float e = 4.0f;
            // The normal comes from height differences across 2 * e = 8 units. Ground rising 1 for
            // 1 along x gives (-8, 8, 0), so n.y is 0.71 and the slope value 0.29: within
            // Broadleaf's 0.35 in Woodlands, too steep for a House at 0.12.
            const Vector3 n =
                Vector3(terrain.surfaceHeight(x - e, z) - terrain.surfaceHeight(x + e, z), 2.0f * e,
                        terrain.surfaceHeight(x, z - e) - terrain.surfaceHeight(x, z + e))
                    .normalized();
            // With water at 20 and a peak of 400, ground at 120 gives (120 - 20) / 400 = 0.25.
            const float rel = (h - base) / peak;
            if (rel < rule.minHeight || rel > rule.maxHeight || 1.0f - n.y > rule.maxSlope) continue;
            Piece p;
            p.kind = rule.kind;
            // The upper end is excluded, so variants run from 0 to SceneryVariants - 1.
            p.variant = random.rangeExclusive(0, SceneryVariants);
            p.yaw = random.range(0.0f, 360.0f);
            p.scale = random.range(rule.minScale, rule.maxScale);
            // Sunk a little so no edge floats over a slope.
            p.position = Vector3(x, h - (1.0f - n.y) * 6.0f - 0.3f, z);
            pieces.push_back(p);
            ++placed;
        }
    }
    return pieces;
}

void Scenery::update() {
    const engine::Transform& t = transform();
    // Looked up again now and then while missing (a scene without a player or camera yet).
    const bool lookUp = searchCountdown_-- <= 0;
    // The first frame searches; after that 30 frames pass between searches. The spacing spares the
    // scene a full look-up in every frame while something is missing.
    if (lookUp) searchCountdown_ = 30;
    if (!player_ && lookUp) player_ = scene().findWithTag(tags::Player);
    if (Colliders) {
        const engine::SceneObject* player = player_.get();
        // Distances in the ground's own space (unscaled, as the ground is): one transform a frame.
        const Vector3 at = player ? t.inverseTransformPoint(player->transform().position()) : Vector3();
        for (Chunk& c : chunks_) {
            // Built when the player comes near (all of them without a player), removed again once it is
            // well clear, so the scene holds only the colliders round the player.
            const float d = (c.centre - at).length() - c.radius;
            // The gap between the two limits stops a player circling at the border from building
            // and destroying a group over and over. With the defaults colliders appear below 450
            // and go beyond 450 + 225 = 675; in between a chunk keeps what it has. The distance is
            // negative inside the chunk's sphere.
            if (!player || d < ColliderDistance) {
                if (!c.colliders) buildColliders(c);
            } else if (d > ColliderDistance + 0.5f * ChunkSize) {
                if (engine::SceneObject* group = c.colliders.get()) engine().destroy(*group);
                // Emptied so that the test above builds the group again when the player returns.
                c.colliders = {};
            }
        }
    }
    if (!camera_ && lookUp) camera_ = engine::Ref<engine::Camera>(scene().findFirst<engine::Camera>());
    const engine::Camera* camera = camera_.get();
    // Leaves visibility as it was. The collider work comes before this, so it does not depend on a
    // camera.
    if (!camera) return;
    const Vector3 eye = t.inverseTransformPoint(camera->transform().position());
    for (Chunk& c : chunks_) {
        // Measured to the chunk's nearest side, so a chunk the camera is over counts as near.
        const float d = std::max(0.0f, (c.centre - eye).length() - c.radius);
        if (engine::MeshRenderer* r = c.renderer.get()) r->visible = d < NearDistance;
        if (engine::MeshRenderer* r = c.farRenderer.get()) r->visible = d >= NearDistance && d < ViewDistance;
    }
}

void Scenery::awake() {
    const TerrainGenerator* terrain = object().getComponent<TerrainGenerator>();
    // Without a terrain beside it the component stays idle: chunks_ is empty and update has
    // nothing to walk.
    if (!terrain) return;
    pieces_ = place(*terrain);
    const std::vector<Piece>& pieces = pieces_;
    Vector3 offset;
    // Piece positions are relative to the ground's centre. The collider's centre moves them into
    // the object's own space, for the merged meshes here and for the colliders later.
    if (auto* field = object().getComponent<engine::HeightfieldCollider>()) offset = field->center();

    // The shapes, made once per kind and variant.
    std::map<std::tuple<int, int, bool>, std::shared_ptr<engine::Mesh>> shapes;
    // Filled on first use, so when every chunk mesh is already in the library no shape is built at
    // all.
    auto shapeOf = [&](const Piece& p, bool far) -> const engine::Mesh& {
        auto& m = shapes[{static_cast<int>(p.kind), p.variant, far}];
        if (!m) m = buildSceneryMesh(p.kind, p.variant, "scenery_piece", far);
        return *m;
    };

    // Chunk meshes are named after everything that decides them, so a reloaded stage finds them built.
    std::uint64_t key = 0xcbf29ce484222325ull;
    for (const char c : terrain->meshName()) key = mix(key, static_cast<unsigned char>(c));
    for (const int v : {Seed, static_cast<int>(Theme)}) key = mix(key, static_cast<std::uint64_t>(v));
    // Floats enter as whole thousandths, so a ChunkSize of 450 is mixed in as 450000 and tiny
    // rounding differences do not change the name.
    for (const float v : {Radius, Density, ChunkSize, offset.x, offset.y, offset.z})
        key = mix(key, static_cast<std::uint64_t>(std::lround(v * 1000.0f)));
    // Sixteen hex digits and the closing null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));

    // The lower limit guards the division below against a ChunkSize of 0 and the scene against a
    // flood of tiny chunks.
    const float chunk = std::max(50.0f, ChunkSize);
    std::map<std::pair<int, int>, std::vector<const Piece*>> chunks;
    // Floor, not a plain cast: at a chunk size of 450, x = -10 belongs to cell -1, while
    // truncation would put it in cell 0 and make the cells along the axes double width. The stored
    // pointers rely on pieces_ not growing from here on.
    for (const Piece& p : pieces)
        chunks[{static_cast<int>(std::floor(p.position.x / chunk)),
                static_cast<int>(std::floor(p.position.z / chunk))}]
            .push_back(&p);

    auto& library = engine::MeshLibrary::instance();
    auto merged = [&](const std::vector<const Piece*>& list, bool far, const std::string& name) {
        // A mesh of this name is taken as it is, which skips the whole merge.
        if (library.contains(name)) return library.find(name);
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = name;
        for (const Piece* p : list) {
            const engine::Mesh& shape = shapeOf(*p, far);
            const engine::Quaternion turn = engine::Quaternion::angleAxis(p->yaw, Vector3::up());
            // Each shape's indices count from 0, so they are shifted by the vertices already
            // merged: after a piece of 100 vertices, index 0 of the next becomes 100.
            const auto first = static_cast<std::uint32_t>(mesh->positions.size());
            for (std::size_t i = 0; i < shape.positions.size(); ++i) {
                // Scale, then turn, then move; in another order the piece would swing round the
                // ground's centre or shift with its scale. Normals are only turned, since a scale
                // equal on all axes leaves their direction alone.
                mesh->positions.push_back(offset + p->position + turn * (shape.positions[i] * p->scale));
                mesh->normals.push_back(turn * shape.normals[i]);
                mesh->colors.push_back(shape.colors[i]);
            }
            for (const std::uint32_t i : shape.indices) mesh->indices.push_back(first + i);
        }
        // The bounds must be set before the mesh is shared: the loop below derives each chunk's
        // centre and radius from them.
        computeBounds(*mesh);
        library.add(name, mesh);
        return std::shared_ptr<const engine::Mesh>(mesh);
    };
    auto shown = [&](const std::string& childName, const std::string& meshName) {
        engine::SceneObject* child = object().findChild(childName);
        // A child left from an earlier load is reused by name, so reloading does not add a second
        // one.
        if (!child) child = &object().scene().createObject(childName, &object());
        showMesh(*child, meshName);
        return engine::Ref<engine::MeshRenderer>(child->getComponent<engine::MeshRenderer>());
    };
    for (const auto& [cell, list] : chunks) {
        const std::string where = std::to_string(cell.first) + "_" + std::to_string(cell.second);
        const std::string name = "scenery_" + std::string(hex) + "_" + where;
        const auto near = merged(list, false, name);
        // The result is not needed here. The call makes sure the far mesh is in the library, where
        // showMesh finds it by name.
        merged(list, true, name + "_far");
        Chunk c;
        c.name = "Chunk_" + where;
        // The pointer's distance from the start of the vector is the piece's index, which stays
        // meaningful after this local grouping is gone.
        for (const Piece* p : list) c.pieces.push_back(static_cast<std::size_t>(p - pieces.data()));
        c.renderer = shown("Scenery_" + where, name);
        c.farRenderer = shown("Scenery_" + where + "_far", name + "_far");
        // Centre and half diagonal of the bounds give a sphere round the full mesh. Bounds of 400
        // by 30 by 400 give a radius of about 283.
        c.centre = (near->boundsMin + near->boundsMax) * 0.5f;
        c.radius = (near->boundsMax - near->boundsMin).length() * 0.5f;
        chunks_.push_back(c);
    }

    colliderOffset_ = offset;
}

// Makes one object with a collider for each piece of the chunk, all under one group so that update
// can drop them together. The caller checks that the chunk has no group yet; a second call would
// add another.
void Scenery::buildColliders(Chunk& c) {
    // Tries the kept reference, then a child of that name from an earlier load, and creates the
    // holder only when both fail.
    engine::SceneObject* holder = holder_.get();
    if (!holder) holder = object().findChild(CollidersHolder);
    if (!holder) holder = &object().scene().createObject(std::string(CollidersHolder), &object());
    holder_ = engine::Ref<engine::SceneObject>(holder);
    engine::SceneObject& group = object().scene().createObject(c.name, holder);
    c.colliders = engine::Ref<engine::SceneObject>(&group);
    for (const std::size_t i : c.pieces) {
        const Piece& p = pieces_[i];
        const SceneryShape s = sceneryShape(p.kind, p.variant);
        // The names are looked up by the enum's value, so a new SceneryKind needs its name at the
        // same place in enumNames.
        engine::SceneObject& o =
            object().scene().createObject(enumNames(p.kind)[static_cast<std::size_t>(p.kind)], &group);
        o.setTag(object().tag()); // what hitting the ground does, hitting a tree does too
        o.transform().setLocalPosition(colliderOffset_ + p.position);
        o.transform().setLocalRotation(engine::Quaternion::angleAxis(p.yaw, Vector3::up()));
        if (s.box) {
            auto& box = o.addComponent<engine::BoxCollider>();
            box.size = s.size * p.scale;
            // The collider is centred on its middle, while the piece stands on its base: a box 6
            // high at scale 1.2 is 7.2 high and centred at 3.6. The scale goes into the sizes, not
            // into the object's transform.
            box.setCenter(Vector3(0.0f, 0.5f * s.size.y * p.scale, 0.0f));
        } else {
            auto& capsule = o.addComponent<engine::CapsuleCollider>();
            capsule.radius = s.radius * p.scale;
            // A capsule cannot be shorter than its two round ends. Radius 1.5 with height 2
            // becomes height 3, a plain sphere, and the centre below uses this corrected height so
            // the base stays at 0.
            capsule.height = std::max(s.height, 2.0f * s.radius) * p.scale;
            capsule.setCenter(Vector3(0.0f, 0.5f * capsule.height, 0.0f));
        }
    }
}

} // namespace content
