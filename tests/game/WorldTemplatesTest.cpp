// The six stage worlds as data: each template loads without a data error in its preview scene and gives
// the stage what it needs: ground to the horizon past the camera's reach, a battle area well inside the
// ground the aircraft can touch, scenery, sky, fog, clouds and the sun with its day-night cycle.

#include "app/Game.h"
#include "content/Scenery.h"
#include "content/TerrainGenerator.h"
#include "game/stage/StageSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "world/BattleArea.h"
#include "world/DayNightController.h"
#include "world/WorldAtmosphere.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using content::TerrainTheme;

struct World {
    const char* name;
    TerrainTheme theme;
    bool water;
};

constexpr World Worlds[] = {{"Woodlands", TerrainTheme::Woodlands, false},
                            {"Desert", TerrainTheme::Desert, false},
                            {"LonelyIsland", TerrainTheme::LonelyIsland, true},
                            {"Alpine", TerrainTheme::Alpine, false},
                            {"Arctic", TerrainTheme::Arctic, false},
                            {"Asia", TerrainTheme::Asia, true}};

void PrintTo(const World& w, std::ostream* os) { *os << w.name; }

using Loaded = stagetest::LoadedStage;

class WorldTemplate : public ::testing::TestWithParam<World> {};

TEST_P(WorldTemplate, LoadsInItsPreviewAndReachesPastEverythingThePlayerSees) {
    const World& w = GetParam();
    Loaded run(std::string("WorldPreview_") + w.name);
    engine::Scene& scene = run.engine.activeScene();
    ASSERT_EQ(scene.name(), std::string("WorldPreview_") + w.name);
    for (const std::string& line : run.log.lines()) EXPECT_EQ(line.find("data/"), std::string::npos) << line;
    run.engine.frame(1.0f / 60.0f);

    engine::SceneObject* world = scene.find(std::string("/World_") + w.name);
    ASSERT_NE(world, nullptr);
    auto* atmosphere = world->getComponent<WorldAtmosphere>();
    auto* area = world->getComponent<BattleArea>();
    engine::SceneObject* ground = scene.find(std::string("/World_") + w.name + "/Ground");
    engine::SceneObject* sun = scene.find(std::string("/World_") + w.name + "/Sun");
    ASSERT_NE(atmosphere, nullptr);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(sun, nullptr);
    auto* terrain = ground->getComponent<content::TerrainGenerator>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->Theme, w.theme);
    EXPECT_EQ(terrain->waterLevel().has_value(), w.water);
    EXPECT_EQ(ground->findChild("Water") != nullptr, w.water);
    ASSERT_NE(ground->findChild("Horizon"), nullptr);

    // The look reached the scene; the sky has clouds and the fog closes before the camera's far plane.
    const engine::RenderSettings& look = scene.renderSettings();
    const engine::Camera* camera = scene.findFirst<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(look.fog);
    EXPECT_FLOAT_EQ(look.fogEnd, atmosphere->Render.fogEnd);
    EXPECT_LE(look.fogEnd, camera->farClip);
    EXPECT_GT(look.cloudCover, 0.0f);

    // From anywhere the aircraft can be, ground lies past the far plane in every direction; the battle area
    // turns it back with room to spare before the edge of the ground it can touch.
    const float reach = 0.5f * (terrain->HorizonSize - terrain->Size);
    EXPECT_GE(reach, camera->farClip);
    EXPECT_LT(area->WarningRadius, area->Radius);
    EXPECT_LT(area->Radius + 600.0f, 0.5f * terrain->Size);

    // Scenery stands about the fight; its pieces collide (made round the player as it flies).
    auto* scenery = ground->getComponent<content::Scenery>();
    ASSERT_NE(scenery, nullptr);
    EXPECT_TRUE(scenery->Colliders);
    EXPECT_GT(scenery->place(*terrain).size(), 300u);
    EXPECT_LE(scenery->Radius, 0.5f * terrain->Size);

    // The sun drives the day: a directional light with the cycle, which starts from its night values.
    auto* light = sun->getComponent<engine::Light>();
    auto* cycle = sun->getComponent<DayNightController>();
    ASSERT_NE(light, nullptr);
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(light->type, engine::LightType::Directional);
    EXPECT_FLOAT_EQ(look.ambientIntensity, cycle->_nightAmbientIntensity);
    EXPECT_FLOAT_EQ(light->intensity, cycle->_nightSunIntensity);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldTemplate, ::testing::ValuesIn(Worlds),
                         [](const ::testing::TestParamInfo<World>& p) { return std::string(p.param.name); });

TEST(WorldTemplates, TheSandboxFliesOverWoodlands) {
    Loaded run("Sandbox");
    ASSERT_EQ(run.engine.activeScene().name(), "Sandbox");
    EXPECT_NE(run.engine.activeScene().find("/World_Woodlands/Ground"), nullptr);
    EXPECT_NE(run.engine.activeScene().find("/World_Woodlands/Sun"), nullptr);
}

} // namespace
