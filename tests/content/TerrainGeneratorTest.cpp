/*
 * Checks the terrain's heights, meshes, water and palettes for the themes in `AllThemes`. The
 * scene tests compare three views of one ground: the generator's settings, the height grid held by
 * the collider and the mesh found in the library. Heights and water level are measured from the
 * collider's centre, meshes are in the ground's local space, and `heightAt` works in world space,
 * so the tests shift between the three. The theme comparison calls `generate` on a bare generator
 * with no scene.
 */
#include "content/TerrainGenerator.h"
#include "content/MeshChecks.h"
#include "content/TerrainTestSupport.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace {

using content::TerrainGenerator;
using content::TerrainTheme;
using engine::Vector3;

using contenttest::AllThemes;
using contenttest::TerrainScene;
using contenttest::themeName;

class TerrainThemeTest : public ::testing::TestWithParam<TerrainTheme> {};

TEST_P(TerrainThemeTest, GroundMeshFollowsTheColliderEverywhere) {
    TerrainScene s(GetParam());
    const auto mesh = s.groundMesh();
    ASSERT_TRUE(mesh);
    contenttest::expectGroundWellFormed(*mesh);
    const int n = s.generator->Samples;
    // Each grid cell is two triangles of three corners. With n = 33 that is 32 * 32 * 6 = 6144
    // indices.
    EXPECT_EQ(mesh->indices.size(), static_cast<std::size_t>((n - 1) * (n - 1) * 6));
    ASSERT_EQ(s.field->heights.size(), static_cast<std::size_t>(n * n));

    const Vector3 at = s.ground->transform().position();
    // There is one cell fewer than samples: 1200 m with 33 samples gives 37.5 m. Dividing by it
    // turns a position back into a grid coordinate, so a vertex at the centre gives 600 / 37.5 =
    // 16.
    const float cell = s.generator->Size / static_cast<float>(n - 1);
    for (const Vector3& local : mesh->positions) {
        // Every corner is a grid point holding the collider's height there.
        const float gx = (local.x - s.field->center().x + 0.5f * s.generator->Size) / cell;
        const float gz = (local.z - s.field->center().z + 0.5f * s.generator->Size) / cell;
        // Rounds to the nearest grid point, since a cast would turn 15.9999 into 15 and fail a
        // good vertex.
        const int i = static_cast<int>(std::lround(gx)), j = static_cast<int>(std::lround(gz));
        ASSERT_NEAR(gx, static_cast<float>(i), 1e-3f);
        ASSERT_NEAR(gz, static_cast<float>(j), 1e-3f);
        // Heights are stored in rows along x, one row per step in z.
        ASSERT_NEAR(local.y - s.field->center().y, s.field->heights[static_cast<std::size_t>(j * n + i)],
                    1e-3f);
    }
    // Inside each triangle the mesh and the collision surface are the same plane.
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        // Takes the middle of the triangle and moves it into world space. Corners alone would
        // agree even if mesh and collider split a cell along different diagonals; the middle shows
        // the difference.
        const Vector3 c = (contenttest::corner(*mesh, t, 0) + contenttest::corner(*mesh, t, 1) +
                           contenttest::corner(*mesh, t, 2)) /
                              3.0f +
                          at;
        ASSERT_NEAR(s.field->heightAt(c.x, c.z), c.y, 1e-2f) << "triangle " << t / 3;
    }
    // Ground faces the sky.
    for (const Vector3& normal : mesh->normals) ASSERT_GT(normal.y, 0.0f);
}

TEST_P(TerrainThemeTest, WaterComesWithTheThemesThatHaveIt) {
    TerrainScene s(GetParam());
    engine::SceneObject* water = s.ground->findChild("Water");
    const auto level = s.generator->waterLevel();
    // A level and a Water child must come together or both be absent.
    ASSERT_EQ(level.has_value(), water != nullptr);
    // Dry themes are finished here.
    if (!level) return;
    const auto mesh = engine::MeshLibrary::instance().find(s.generator->waterMeshName());
    ASSERT_TRUE(mesh);
    contenttest::expectWellFormed(*mesh);
    // The level is relative to the collider's centre, so the centre's height is added to reach
    // mesh space.
    for (const Vector3& p : mesh->positions) ASSERT_FLOAT_EQ(p.y, s.field->center().y + *level);
    for (const Vector3& normal : mesh->normals)
        ASSERT_TRUE(Vector3::approximatelyEqual(normal, Vector3::up()));
    // The water reaches past the ground on every side.
    const auto ground = s.groundMesh();
    EXPECT_LT(mesh->boundsMin.x, ground->boundsMin.x);
    EXPECT_GT(mesh->boundsMax.z, ground->boundsMax.z);
    // Some ground lies under it and some rises out of it.
    const auto [lo, hi] = std::minmax_element(s.field->heights.begin(), s.field->heights.end());
    // Heights and level share the same zero, so they compare directly.
    EXPECT_LT(*lo, *level);
    EXPECT_GT(*hi, *level);
}

TEST_P(TerrainThemeTest, MeshRendererShowsTheGround) {
    engine::registerPlatformTypes();
    if (!engine::TypeRegistry::instance().find("MeshRenderer"))
        GTEST_SKIP() << "no MeshRenderer type in this build";
    TerrainScene s(GetParam());
    // Reads the mesh name through reflection. The cast holds because the field called "mesh" is a
    // string; a different type under that name would break it. An object without the component
    // gives a text that matches no mesh name and reads well in the failure.
    auto meshField = [](engine::SceneObject& o) -> std::string {
        for (const auto& c : o.components())
            if (std::strcmp(c->typeName(), "MeshRenderer") == 0)
                for (const engine::FieldRef& f : engine::fieldsOf(*c))
                    if (std::strcmp(f.name, "mesh") == 0) return *static_cast<std::string*>(f.data);
        return "(no renderer)";
    };
    EXPECT_EQ(meshField(*s.ground), s.generator->meshName());
    // Themes without water have no such child, and the ground check alone applies.
    if (auto* water = s.ground->findChild("Water")) {
        EXPECT_EQ(meshField(*water), s.generator->waterMeshName());
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, TerrainThemeTest, ::testing::ValuesIn(AllThemes),
                         contenttest::themeTestName);

TEST(TerrainThemesTest, EachThemeShapesTheGroundItsOwnWay) {
    struct Shape {
        std::vector<float> heights;
        float lo, hi;
        float flatShare; // share of grid points exactly at the lowest height
        float terraced;  // share of grid points on a whole ninth of the theme's peak
    };
    std::vector<Shape> shapes;
    for (TerrainTheme theme : AllThemes) {
        // Needs no scene or collider: theme and sample count are set and the heights come straight
        // back.
        TerrainGenerator g;
        g.Theme = theme;
        g.Samples = 65;
        Shape s{g.generate(), 0, 0, 0, 0};
        const auto [lo, hi] = std::minmax_element(s.heights.begin(), s.heights.end());
        s.lo = *lo;
        s.hi = *hi;
        // Counts exact matches with the lowest value, so ground that is merely close to it does
        // not count as flat.
        s.flatShare =
            static_cast<float>(std::count(s.heights.begin(), s.heights.end(), s.lo)) / s.heights.size();
        // With a peak of 90 the step is 10: a height of 30 is 3 steps and counts, 34 is 3.4 and
        // does not. The tolerance is a thousandth of a step, and a height of zero counts as a
        // terrace too.
        const float step = g.peakHeight() / 9.0f;
        s.terraced = static_cast<float>(std::count_if(
                         s.heights.begin(), s.heights.end(),
                         [&](float h) { return std::fabs(h / step - std::round(h / step)) < 1e-3f; })) /
                     s.heights.size();
        // The small margin allows for rounding; the next check makes sure the theme uses a fair
        // part of its peak.
        EXPECT_LE(s.hi, g.peakHeight() * 1.001f) << themeName(theme);
        EXPECT_GT(s.hi, g.peakHeight() * 0.3f) << themeName(theme);
        shapes.push_back(std::move(s));
    }
    for (std::size_t a = 0; a < shapes.size(); ++a)
        for (std::size_t b = a + 1; b < shapes.size(); ++b)
            EXPECT_NE(shapes[a].heights, shapes[b].heights)
                << themeName(AllThemes[a]) << " " << themeName(AllThemes[b]);

    // These indices follow the order of `AllThemes`. Reordering that list would test the wrong
    // shapes without any compile error.
    const Shape& woods = shapes[0];
    const Shape& island = shapes[2];
    const Shape& alpine = shapes[3];
    const Shape& arctic = shapes[4];
    const Shape& asia = shapes[5];
    EXPECT_LT(island.lo, 0.0f);            // a sea floor under the water line
    EXPECT_GT(alpine.hi, 1.5f * woods.hi); // peaks well above the woodland hills
    EXPECT_GT(arctic.flatShare, 0.2f);     // a flat ice sheet
    EXPECT_LT(woods.flatShare, 0.01f);
    // Terraces: most of the ground sits on flat steps.
    EXPECT_GT(asia.terraced, 0.5f);
    EXPECT_LT(woods.terraced, 0.1f);
}

TEST(TerrainThemesTest, MeshNameFollowsTheSettings) {
    TerrainScene a(TerrainTheme::Desert);
    TerrainScene b(TerrainTheme::Desert);
    EXPECT_EQ(a.generator->meshName(), b.generator->meshName());
    ASSERT_TRUE(a.groundMesh());
    // Compares pointers, not contents: both scenes must hold the very same mesh from the library.
    EXPECT_EQ(a.groundMesh(), b.groundMesh()); // the second stage load reuses the mesh
    // The name is worked out from the current settings, so a change shows at once without
    // rebuilding the scene.
    b.generator->Seed = 2;
    EXPECT_NE(a.generator->meshName(), b.generator->meshName());
    // Puts the seed back so that the theme is the one difference in the next check.
    b.generator->Seed = a.generator->Seed;
    b.generator->Theme = TerrainTheme::Arctic;
    EXPECT_NE(a.generator->meshName(), b.generator->meshName());
    // The vertices are laid out around the collider's centre, so a ground with another centre
    // cannot share the mesh and needs another name.
    TerrainScene moved(TerrainTheme::Desert, 33, {120.0f, -15.0f, -40.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_NE(a.generator->meshName(), moved.generator->meshName());
}

TEST(TerrainThemesTest, PalettesDifferAndApplyToRenderSettings) {
    // Themes with the same horizon colour would fall together in the set and leave it smaller than
    // the number of themes.
    std::set<std::tuple<float, float, float>> horizons;
    for (TerrainTheme theme : AllThemes) {
        const auto p = content::themePalette(theme);
        horizons.insert({p.skyHorizon.r, p.skyHorizon.g, p.skyHorizon.b});
        EXPECT_LT(p.fogStart, p.fogEnd) << themeName(theme);
    }
    EXPECT_EQ(horizons.size(), std::size(AllThemes));

    engine::RenderSettings settings;
    // Switched off first, so that finding it on afterwards shows the palette did it.
    settings.fog = false;
    const auto arctic = content::themePalette(TerrainTheme::Arctic);
    content::applyThemePalette(arctic, settings);
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.skyTop, arctic.skyTop);
    EXPECT_EQ(settings.skyHorizon, arctic.skyHorizon);
    EXPECT_EQ(settings.fogColor, arctic.fogColor);
    EXPECT_EQ(settings.ambientColor, arctic.ambientColor);
    EXPECT_FLOAT_EQ(settings.ambientIntensity, arctic.ambientIntensity);
    EXPECT_FLOAT_EQ(settings.fogEnd, arctic.fogEnd);
}

} // namespace
