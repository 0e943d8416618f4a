/*
 * Builds a ground with terrain and scenery in a live engine and checks the scenery from three
 * sides: the list of pieces, the chunk meshes that draw them and the colliders that stop rays.
 * `place` gives the list without running a frame; the colliders are looked up after `frame` has
 * run. Piece positions are relative to the centre of the ground's collider, so ray tests add the
 * ground's position and that centre to reach world space.
 */
#include "content/Scenery.h"
#include "content/MeshChecks.h"
#include "content/TerrainGenerator.h"
#include "content/TerrainTestSupport.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using content::Scenery;
using content::SceneryKind;
using content::TerrainGenerator;
using content::TerrainTheme;
using engine::Vector3;

using contenttest::AllThemes;

// The collider hit is one of the scenery's pieces (under Colliders/Chunk_i_k).
bool isPiece(const engine::RaycastHit& hit, const engine::SceneObject* colliders) {
    // A piece sits two levels below Colliders, with its chunk's group between. A hit on the ground
    // has no such grandparent, which is how the tests tell the two apart.
    if (!hit.collider) return false;
    const engine::SceneObject* group = hit.collider->object().parent();
    return group && group->parent() == colliders;
}

// Ground with its scenery, set up before the scene goes live as a world template would.
struct SceneryScene {
    // The engine takes over the scene at the end of the constructor. The pointers below are
    // borrowed from that scene and are good only while it lives.
    engine::Engine engine;
    engine::SceneObject* ground = nullptr;
    TerrainGenerator* terrain = nullptr;
    Scenery* scenery = nullptr;

    SceneryScene(TerrainTheme theme, int seed, float density = 0.25f) {
        engine::registerPlatformTypes(); // the chunks show through MeshRenderers
        auto scene = std::make_unique<engine::Scene>(engine, "SceneryTest", false);
        ground = &scene->createObject("Ground");
        ground->transform().setPosition({-40.0f, 5.0f, 25.0f});
        // With the position above, this puts the local origin of the pieces at (-40 + 3, 5 + 0, 25
        // - 6) = (-37, 5, 19) in the world.
        ground->addComponent<engine::HeightfieldCollider>().setCenter({3.0f, 0.0f, -6.0f});
        terrain = &ground->addComponent<TerrainGenerator>();
        terrain->Theme = theme;
        // 97 samples make 96 cells, each 3000 / 96 = 31.25 m wide.
        terrain->Samples = 97;
        terrain->Size = 3000.0f;
        scenery = &ground->addComponent<Scenery>();
        scenery->Theme = theme;
        scenery->Seed = seed;
        // Less than half the ground's size (1500 m), so the whole circle lies on the ground.
        scenery->Radius = 1300.0f;
        scenery->Density = density;
        // Comes last so that the components go live with the settings above. `scene` is empty
        // after the move.
        engine.scenes().setActive(std::move(scene));
    }
};

class SceneryThemeTest : public ::testing::TestWithParam<TerrainTheme> {};

TEST_P(SceneryThemeTest, PiecesStandOnDryGroundInsideTheArea) {
    SceneryScene s(GetParam(), 4);
    const auto pieces = s.scenery->place(*s.terrain);
    ASSERT_GT(pieces.size(), 60u);
    std::set<SceneryKind> kinds;
    // A theme without water gets a level far below any ground, so the dryness check below passes
    // for it.
    const float water = s.terrain->waterLevel().value_or(-1e9f);
    for (const Scenery::Piece& p : pieces) {
        kinds.insert(p.kind);
        const float ground = s.terrain->surfaceHeight(p.position.x, p.position.z);
        EXPECT_LE(std::hypot(p.position.x, p.position.z), s.scenery->Radius + 1.0f);
        // Its foot is in the ground, a little below the surface, never hanging over it.
        EXPECT_LE(p.position.y, ground);
        EXPECT_GE(p.position.y, ground - 7.0f);
        EXPECT_GT(ground, water);
        EXPECT_GT(p.scale, 0.0f);
    }
    // A set keeps one entry per kind, so its size is the number of different kinds placed.
    EXPECT_GE(kinds.size(), 3u) << "trees, rocks and buildings";
}

TEST_P(SceneryThemeTest, EveryPieceIsDrawnAndHasAColliderTheAircraftHits) {
    SceneryScene s(GetParam(), 4);
    // The scene builds its own pieces when it runs; this separate call has to give the same ones,
    // or the counts below would not agree.
    const auto pieces = s.scenery->place(*s.terrain);
    s.engine.frame(0.02f); // without a player, every chunk gets its colliders on the first frame
    engine::SceneObject* colliders = s.ground->findChild("Colliders");
    ASSERT_NE(colliders, nullptr);
    std::size_t colliderCount = 0;
    for (engine::Transform* group : colliders->transform().children())
        colliderCount += group->children().size();
    // One collider object per piece, counted across all the groups.
    ASSERT_EQ(colliderCount, pieces.size());

    // The chunk meshes hold every piece's shape, well formed.
    std::size_t drawn = 0, expected = 0;
    for (const Scenery::Piece& p : pieces)
        expected += content::buildSceneryMesh(p.kind, p.variant, "count")->positions.size();
    int chunks = 0;
    std::size_t nearTriangles = 0, farTriangles = 0;
    for (engine::Transform* child : s.ground->transform().children()) {
        const std::string& name = child->object().name();
        // Searching back from position 0 can match only at the start, so this is a prefix test.
        if (name.rfind("Scenery_", 0) != 0) continue;
        const auto* shown = child->object().getComponent<engine::MeshRenderer>();
        ASSERT_NE(shown, nullptr);
        const auto shownMesh = engine::MeshLibrary::instance().find(shown->mesh);
        ASSERT_TRUE(shownMesh);
        // For "Scenery_0_1_far", 15 characters long, the last four are compared from position 11.
        // The length test comes first because a shorter name would wrap the unsigned subtraction
        // round.
        const bool far = name.size() > 4 && name.compare(name.size() - 4, 4, "_far") == 0;
        (far ? farTriangles : nearTriangles) += shownMesh->indices.size() / 3;
        // Distant meshes count towards the triangle totals alone. Their vertices would spoil the
        // sum that must equal the pieces' full shapes.
        if (far) continue;
        ++chunks;
        const auto* renderer = child->object().getComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const auto mesh = engine::MeshLibrary::instance().find(renderer->mesh);
        ASSERT_TRUE(mesh) << renderer->mesh;
        contenttest::expectWellFormed(*mesh);
        drawn += mesh->positions.size();
    }
    EXPECT_GT(chunks, 1);
    EXPECT_EQ(drawn, expected);
    // The stand-ins for the distance are far lighter.
    EXPECT_GT(farTriangles, 0u);
    // The distant meshes together must have less than half the triangles of the near ones;
    // multiplying avoids integer division.
    EXPECT_LT(farTriangles * 2, nearTriangles);

    // A ray down onto a piece stops on its collider, above the ground it stands on.
    s.engine.frame(0.02f);
    auto& physics = engine::PhysicsWorld::of(s.engine);
    const Vector3 origin = s.ground->transform().position() + Vector3(3.0f, 0.0f, -6.0f);
    int hits = 0;
    // Samples the list evenly: 260 pieces give a step of 10 and 26 rays. The lower bound of 1
    // keeps the loop moving when there are fewer than 25 pieces.
    for (std::size_t i = 0; i < pieces.size(); i += std::max<std::size_t>(1, pieces.size() / 25)) {
        const Vector3 top = origin + pieces[i].position + Vector3(0.0f, 500.0f, 0.0f);
        engine::RaycastHit hit;
        ASSERT_TRUE(physics.raycast(top, Vector3::down(), 1000.0f, hit));
        const float ground = origin.y + s.terrain->surfaceHeight(pieces[i].position.x, pieces[i].position.z);
        // Counts a ray only if it stopped more than 1 m above the ground and on a piece. A few
        // misses are allowed, as the total need only pass 20.
        hits += hit.point.y > ground + 1.0f && isPiece(hit, colliders);
    }
    EXPECT_GT(hits, 20);
}

INSTANTIATE_TEST_SUITE_P(Themes, SceneryThemeTest, ::testing::ValuesIn(AllThemes),
                         contenttest::themeTestName);

TEST(ScenerySeeds, TheSameSeedPlacesTheSamePiecesAndAnotherSeedOthers) {
    // Each call builds a scene of its own and returns the list by value, so the pieces outlive
    // that scene.
    auto placed = [](int seed) {
        SceneryScene s(TerrainTheme::Woodlands, seed);
        return s.scenery->place(*s.terrain);
    };
    const auto a = placed(8), b = placed(8), c = placed(9);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, with no tolerance: the same seed must repeat the same arithmetic.
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].yaw, b[i].yaw);
    }
    int same = 0;
    // The two seeds may place different numbers of pieces, so the comparison stops at the shorter
    // list. Up to four chance matches are let through.
    for (std::size_t i = 0; i < std::min(a.size(), c.size()); ++i) same += a[i].position == c[i].position;
    EXPECT_LT(same, 5);
}

TEST(SceneryColliders, OnlyTheChunksNearThePlayerCollide) {
    SceneryScene s(TerrainTheme::Woodlands, 4);
    engine::SceneObject& player = s.ground->scene().createObject("Plane1");
    // Tagged before the first frame, since a scene without a player gets colliders on all its
    // chunks.
    player.setTag("Player");
    const Vector3 origin = s.ground->transform().position() + Vector3(3.0f, 0.0f, -6.0f);
    player.transform().setPosition(origin + Vector3(-900.0f, 300.0f, 0.0f));
    s.engine.frame(0.02f);
    engine::SceneObject* colliders = s.ground->findChild("Colliders");
    ASSERT_NE(colliders, nullptr);
    // A chunk in range may hold its nearest piece at its far corner, about 1.41 chunk sides away.
    // Two sides leave room for that and for some of the player's height, which counts in the
    // distance.
    const float reach = s.scenery->ColliderDistance + 2.0f * s.scenery->ChunkSize;
    // Every group there is lies within reach of the player; a piece it holds carries the ground's tag.
    auto groupsNear = [&](Vector3 at, int& far) {
        int groups = 0;
        far = 0;
        for (engine::Transform* group : colliders->transform().children()) {
            // Groups waiting to be destroyed are still among the children, so they are skipped. An
            // empty group would keep `nearest` at 1e9 and be counted as far away.
            if (group->object().pendingDestroy() || group->children().empty()) continue;
            ++groups;
            float nearest = 1e9f;
            for (engine::Transform* piece : group->children()) {
                nearest = std::min(nearest, (piece->position() - at).length());
                EXPECT_EQ(piece->object().tag(), s.ground->tag());
            }
            // One piece within reach is enough for its whole group, because colliders come and go
            // by chunk.
            far += nearest > reach;
        }
        return groups;
    };
    int far = 0;
    const int first = groupsNear(player.transform().position(), far);
    EXPECT_GT(first, 0);
    EXPECT_EQ(far, 0);
    std::set<std::pair<int, int>> cells;
    // Collects the chunk cells that hold a piece. Floor keeps the cells on both sides of zero
    // apart: with a chunk size of 100, x = -10 falls in cell -1 and x = 10 in cell 0, while a
    // plain cast would put both in 0.
    for (const Scenery::Piece& p : s.scenery->place(*s.terrain))
        cells.insert({static_cast<int>(std::floor(p.position.x / s.scenery->ChunkSize)),
                      static_cast<int>(std::floor(p.position.z / s.scenery->ChunkSize))});
    EXPECT_LT(first, static_cast<int>(cells.size()) / 2) << "most of the map has none";

    // Flown to the other side, the groups there are made and the first ones go.
    player.transform().setPosition(origin + Vector3(900.0f, 300.0f, 0.0f));
    // Two frames may pass before the new groups must stand and the old ones be gone or marked for
    // removal.
    s.engine.frame(0.02f);
    s.engine.frame(0.02f);
    // This call also resets `far` and fills it for the next line, so the order of the two matters.
    EXPECT_GT(groupsNear(player.transform().position(), far), 0);
    EXPECT_EQ(far, 0);
    engine::RaycastHit hit;
    auto& physics = engine::PhysicsWorld::of(s.engine);
    int hitsNear = 0;
    for (const Scenery::Piece& p : s.scenery->place(*s.terrain)) {
        const Vector3 top = origin + p.position + Vector3(0.0f, 400.0f, 0.0f);
        // Pieces further off may have no collider yet, so they are left out. The distance is taken
        // from the start of the ray, 400 m above the piece's foot.
        if ((top - player.transform().position()).length() > 500.0f) continue;
        if (physics.raycast(top, Vector3::down(), 800.0f, hit) && isPiece(hit, colliders)) ++hitsNear;
    }
    EXPECT_GT(hitsNear, 0);
}

} // namespace
