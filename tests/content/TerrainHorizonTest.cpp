// The ground of a world as a player meets it: the playable ground and the far ground round it cover the whole
// square out to the horizon once over, meet without a step, collide where they are drawn, and come out the
// same for the same seed.
#include "content/MeshChecks.h"
#include "content/TerrainGenerator.h"
#include "content/TerrainTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using content::TerrainGenerator;
using content::TerrainTheme;
using engine::Mesh;
using engine::Vector3;

using contenttest::AllThemes;

// A small world: 1200 m of playable ground in 32 cells, far ground out to 6000 m in cells of about 150 m.
struct WorldGround : contenttest::TerrainScene {
    explicit WorldGround(TerrainTheme theme, int seed = 3, Vector3 centre = {12.0f, 4.0f, -8.0f})
        : TerrainScene(theme, 33, {50.0f, -10.0f, 30.0f}, centre, [seed](TerrainGenerator& g) {
              g.Seed = seed;
              g.HorizonSize = 6000.0f;
              g.HorizonCell = 150.0f;
              g.RimHeight = 120.0f;
          }) {}
};

// The height of the triangle of `m` over (x, z) in the mesh's space, if one is there (upward triangles only).
struct Cover {
    int count = 0;
    float height = 0.0f;
};

// Counts, for a lattice of points off every cell edge, the upward triangles over each point, and the height
// of the surface there.
class Coverage {
public:
    Coverage(float half, float step) : half_(half), step_(step), n_(static_cast<int>(2.0f * half / step)) {
        cover_.resize(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_));
    }
    void add(const Mesh& m) {
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const Vector3 a = contenttest::corner(m, t, 0), b = contenttest::corner(m, t, 1),
                          c = contenttest::corner(m, t, 2);
            const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            if (std::fabs(area) < 1e-3f) continue; // a skirt's upright face
            const int i0 = std::max(0, index(std::min({a.x, b.x, c.x}))),
                      i1 = std::min(n_ - 1, index(std::max({a.x, b.x, c.x})) + 1);
            const int k0 = std::max(0, index(std::min({a.z, b.z, c.z}))),
                      k1 = std::min(n_ - 1, index(std::max({a.z, b.z, c.z})) + 1);
            for (int k = k0; k <= k1; ++k)
                for (int i = i0; i <= i1; ++i) {
                    const float x = at(i), z = at(k);
                    const float u = ((b.x - x) * (c.z - z) - (c.x - x) * (b.z - z)) / area;
                    const float v = ((c.x - x) * (a.z - z) - (a.x - x) * (c.z - z)) / area;
                    const float w = 1.0f - u - v;
                    if (u < 0.0f || v < 0.0f || w < 0.0f) continue;
                    Cover& cv = cover_[static_cast<std::size_t>(k) * static_cast<std::size_t>(n_) +
                                       static_cast<std::size_t>(i)];
                    ++cv.count;
                    cv.height = u * a.y + v * b.y + w * c.y;
                }
        }
    }
    int size() const { return n_; }
    float at(int i) const { return -half_ + (static_cast<float>(i) + 0.37f) * step_; }
    const Cover& cover(int i, int k) const {
        return cover_[static_cast<std::size_t>(k) * static_cast<std::size_t>(n_) +
                      static_cast<std::size_t>(i)];
    }

private:
    int index(float v) const { return static_cast<int>(std::floor((v + half_) / step_ - 0.37f)); }
    float half_, step_;
    int n_;
    std::vector<Cover> cover_;
};

class WorldGroundTest : public ::testing::TestWithParam<TerrainTheme> {};

TEST_P(WorldGroundTest, GroundCoversTheSquareToTheHorizonOnceOverWithoutASeam) {
    WorldGround w(GetParam());
    const auto ground = w.mesh(w.generator->meshName());
    const auto far = w.mesh(w.generator->horizonMeshName());
    ASSERT_TRUE(ground);
    ASSERT_TRUE(far);
    contenttest::expectGroundWellFormed(*ground);
    EXPECT_EQ(ground->surface, engine::MeshSurface::Ground);
    EXPECT_EQ(far->surface, engine::MeshSurface::Ground);

    // The meshes sit on the collider's centre; measure from it.
    const Vector3 c = w.field->center();
    const float half = 0.5f * w.generator->HorizonSize;
    Coverage cover(half, 23.0f);
    cover.add(*ground);
    cover.add(*far);
    int holes = 0, overlaps = 0, wrong = 0;
    for (int k = 0; k < cover.size(); ++k)
        for (int i = 0; i < cover.size(); ++i) {
            const float x = cover.at(i) - c.x, z = cover.at(k) - c.z;
            if (std::max(std::fabs(x), std::fabs(z)) > half - 30.0f) continue; // the outer rim of the lattice
            const Cover& cv = cover.cover(i, k);
            holes += cv.count == 0;
            overlaps += cv.count > 1;
            // Inside the playable square the surface is the grid's; past it, the far ground's heights.
            const bool inside = std::max(std::fabs(x), std::fabs(z)) < 0.5f * w.generator->Size;
            if (cv.count == 1 && inside &&
                std::fabs(cv.height - c.y - w.generator->surfaceHeight(x, z)) > 0.05f)
                ++wrong;
        }
    EXPECT_EQ(holes, 0) << "points with no ground over them";
    EXPECT_EQ(overlaps, 0) << "points with two layers of ground";
    EXPECT_EQ(wrong, 0) << "points of the playable ground off the grid's surface";

    // Every point of the playable ground's edge is a point of the far ground too: no step between them.
    const float edge = 0.5f * w.generator->Size;
    int unmatched = 0;
    for (const Vector3& p : ground->positions) {
        if (std::max(std::fabs(p.x - c.x), std::fabs(p.z - c.z)) < edge - 0.01f) continue;
        const bool found = std::any_of(far->positions.begin(), far->positions.end(), [&](const Vector3& q) {
            return std::fabs(q.x - p.x) < 1e-2f && std::fabs(q.y - p.y) < 1e-2f &&
                   std::fabs(q.z - p.z) < 1e-2f;
        });
        unmatched += !found;
    }
    EXPECT_EQ(unmatched, 0);
}

TEST_P(WorldGroundTest, FromAnywhereOnThePlayableGroundTheGroundReachesTheFarDistanceAllRound) {
    WorldGround w(GetParam());
    const auto far = w.mesh(w.generator->horizonMeshName());
    ASSERT_TRUE(far);
    const Vector3 c = w.field->center();
    const float reach = 0.5f * (w.generator->HorizonSize - w.generator->Size);
    const float edge = 0.5f * w.generator->Size;
    // The corners of the playable square are the worst places: from each, the far ground reaches `reach`
    // further out on both of its open sides.
    for (const float sx : {-1.0f, 1.0f})
        for (const float sz : {-1.0f, 1.0f}) {
            const float x = c.x + sx * edge, z = c.z + sz * edge;
            EXPECT_GE(sx > 0 ? far->boundsMax.x - x : x - far->boundsMin.x, reach - 1.0f);
            EXPECT_GE(sz > 0 ? far->boundsMax.z - z : z - far->boundsMin.z, reach - 1.0f);
        }
    // The rim rises towards the outside, and water, where there is some, covers all of it.
    if (const auto level = w.generator->waterLevel()) {
        const auto water = w.mesh(w.generator->waterMeshName());
        ASSERT_TRUE(water);
        EXPECT_EQ(water->surface, engine::MeshSurface::Water);
        EXPECT_LE(water->boundsMin.x, far->boundsMin.x + 1.0f);
        EXPECT_GE(water->boundsMax.z, far->boundsMax.z - 1.0f);
    }
    EXPECT_GT(w.generator->farHeight(0.49f * w.generator->HorizonSize, 0.0f),
              w.generator->sampleHeight(0.49f * w.generator->HorizonSize, 0.0f) +
                  0.2f * w.generator->RimHeight);
    EXPECT_FLOAT_EQ(w.generator->farHeight(100.0f, -200.0f), w.generator->sampleHeight(100.0f, -200.0f));
}

TEST_P(WorldGroundTest, RaysHitTheGroundWhereItIsDrawn) {
    WorldGround w(GetParam());
    w.engine.frame(0.02f);
    auto& physics = engine::PhysicsWorld::of(w.engine);
    const Vector3 at = w.ground->transform().position() + w.field->center();
    engine::Random random(11);
    for (int n = 0; n < 200; ++n) {
        const float x = random.range(-590.0f, 590.0f), z = random.range(-590.0f, 590.0f);
        engine::RaycastHit hit;
        ASSERT_TRUE(physics.raycast(Vector3(at.x + x, 2000.0f, at.z + z), Vector3::down(), 5000.0f, hit))
            << x << ", " << z;
        const float drawn = at.y + w.generator->surfaceHeight(x, z);
        EXPECT_NEAR(hit.point.y, drawn, 0.05f) << x << ", " << z;
        EXPECT_NEAR(w.field->heightAt(at.x + x, at.z + z), drawn, 0.05f);
    }
}

TEST_P(WorldGroundTest, TilesTogetherAreTheWholeGround) {
    // The same ground drawn whole and in 4 x 4 tiles: the same triangles, each once.
    using Triangle = std::array<std::tuple<float, float, float>, 3>;
    auto triangles = [](const Mesh& m, std::vector<Triangle>& out) {
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            Triangle tri;
            for (int k = 0; k < 3; ++k) {
                const Vector3 p = contenttest::corner(m, t, k);
                tri[static_cast<std::size_t>(k)] = {p.x, p.y, p.z};
            }
            out.push_back(tri);
        }
    };
    WorldGround whole(GetParam());
    std::vector<Triangle> expected, tiled;
    triangles(*whole.mesh(whole.generator->meshName()), expected);

    engine::Engine engine;
    auto scene = std::make_unique<engine::Scene>(engine, "Tiles", false);
    engine::SceneObject& ground = scene->createObject("Ground");
    ground.addComponent<engine::HeightfieldCollider>().setCenter({12.0f, 4.0f, -8.0f});
    auto& generator = ground.addComponent<TerrainGenerator>();
    const TerrainGenerator& w = *whole.generator;
    generator.Theme = w.Theme;
    generator.Seed = w.Seed;
    generator.Samples = w.Samples;
    generator.Size = w.Size;
    generator.FeatureSize = w.FeatureSize;
    generator.FlatRadius = w.FlatRadius;
    generator.Tiles = 4;
    engine.scenes().setActive(std::move(scene));
    int tiles = 0;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) {
            const auto tile = engine::MeshLibrary::instance().find(generator.tileMeshName(i, k));
            ASSERT_TRUE(tile) << i << ", " << k;
            EXPECT_EQ(tile->surface, engine::MeshSurface::Ground);
            EXPECT_NE(ground.findChild("Tile_" + std::to_string(i) + "_" + std::to_string(k)), nullptr);
            triangles(*tile, tiled);
            ++tiles;
        }
    EXPECT_EQ(tiles, 16);
    std::sort(expected.begin(), expected.end());
    std::sort(tiled.begin(), tiled.end());
    EXPECT_EQ(tiled, expected);
}

INSTANTIATE_TEST_SUITE_P(Themes, WorldGroundTest, ::testing::ValuesIn(AllThemes), contenttest::themeTestName);

TEST(WorldGroundSeeds, TheSameSeedBuildsTheSameGroundAndAnotherSeedAnother) {
    // Each build is made afresh: a collider centre of its own gives its meshes names of their own, so the
    // library cannot hand back the first build's meshes. Positions are compared relative to the centre.
    auto build = [](int seed, Vector3 centre) {
        WorldGround w(TerrainTheme::Alpine, seed, centre);
        const auto ground = w.mesh(w.generator->meshName());
        const auto far = w.mesh(w.generator->horizonMeshName());
        std::vector<Vector3> points;
        for (const auto& m : {ground, far})
            for (const Vector3& p : m->positions) points.push_back(p - centre);
        std::vector<float> shades;
        for (const engine::Color& c : ground->colors) shades.insert(shades.end(), {c.r, c.g, c.b});
        return std::make_tuple(w.field->heights, points, shades);
    };
    const auto a = build(4, {0.0f, 0.0f, 0.0f});
    const auto b = build(4, {1.0f, 2.0f, 3.0f});
    const auto other = build(5, {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(std::get<0>(a), std::get<0>(b));
    ASSERT_EQ(std::get<2>(a).size(), std::get<2>(b).size());
    for (std::size_t i = 0; i < std::get<2>(a).size(); ++i)
        ASSERT_NEAR(std::get<2>(a)[i], std::get<2>(b)[i], 1e-3f) << i;
    ASSERT_EQ(std::get<1>(a).size(), std::get<1>(b).size());
    for (std::size_t i = 0; i < std::get<1>(a).size(); ++i)
        ASSERT_TRUE(Vector3::approximatelyEqual(std::get<1>(a)[i], std::get<1>(b)[i], 1e-2f)) << i;
    EXPECT_NE(std::get<0>(a), std::get<0>(other));
    EXPECT_NE(std::get<2>(a), std::get<2>(other));
}

} // namespace
