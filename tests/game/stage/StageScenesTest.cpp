// The six stage scenes of the stage list as the data files build them: each loads without a data error and
// holds a whole stage (world, aircraft, menu, waves, deathmatch groups, relics, portal to the next stage),
// and the battles grow harder from stage to stage.
#include "StageSupport.h"
#include "content/TerrainGenerator.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WaveSpawner.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"
#include "stage/GameManager.h"
#include "stage/GameUI.h"
#include "stage/NextMap.h"
#include "stage/RelicManager.h"
#include "world/BattleArea.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace profile {
void PrintTo(const Stage& s, std::ostream* os) { *os << s.mapName; }
} // namespace profile

namespace {

class StageScene : public ::testing::TestWithParam<profile::Stage> {};

TEST_P(StageScene, LoadsWithoutADataErrorAndHoldsAWholeStage) {
    const profile::Stage& stage = GetParam();
    stagetest::LoadedStage run{std::string(stage.scene)};
    engine::Scene& scene = run.scene();
    ASSERT_EQ(scene.name(), stage.scene);
    EXPECT_FALSE(run.logMentions("data/")) << "a data error";
    run.run(3);

    engine::SceneObject* ground = scene.find("/World/Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->compareTag("Scene")) << "the aircraft crash into the ground";
    EXPECT_NE(scene.find("/World")->getComponent<BattleArea>(), nullptr);
    EXPECT_NE(scene.find("/Plane1"), nullptr);
    EXPECT_NE(scene.find("/FlightCamera"), nullptr);
    EXPECT_NE(scene.find("/GameManager")->getComponent<VolantisKit::GameUI>(), nullptr);
    EXPECT_NE(scene.findIncludingInactive("/HUD/PauseScreen"), nullptr);
    EXPECT_NE(scene.findIncludingInactive("/HUD/DeadScreen"), nullptr);

    auto* relics = scene.find("/Plane1")->getComponent<RelicManager>();
    ASSERT_NE(relics, nullptr);
    for (const auto& r : relics->Relic) ASSERT_NE(r.get(), nullptr);

    auto* portal = scene.findIncludingInactive("/Portal")->getComponent<NextMap>();
    ASSERT_NE(portal, nullptr);
    const profile::Stage* next = profile::stageByNumber(stage.number % 6 + 1);
    EXPECT_EQ(portal->NextMapName, next->scene);

    auto* waves = scene.findIncludingInactive("/WaveSpawner")->getComponent<VolantisKit::WaveSpawner>();
    ASSERT_NE(waves, nullptr);
    EXPECT_GE(waves->waves.size(), 6u);
    EXPECT_EQ(waves->spawnPoints.size(), 8u);
    engine::SceneObject* groups = scene.findIncludingInactive("/EnemySpawners");
    ASSERT_NE(groups, nullptr);
}

INSTANTIATE_TEST_SUITE_P(StageList, StageScene, ::testing::ValuesIn(profile::Stages),
                         [](const ::testing::TestParamInfo<profile::Stage>& p) {
                             std::string name(p.param.mapName);
                             std::erase(name, ' ');
                             return name;
                         });

// The hit points a wave list puts in the air, and the enemies it sends.
struct Weight {
    int enemies = 0;
    int hitPoints = 0;
};

Weight weightOf(const std::string& scene) {
    static const std::map<std::string, int> hp = {
        {"EnemyScout", 40}, {"EnemyFighter", 80}, {"EnemyGunship", 180}, {"EnemyAce", 110}};
    stagetest::LoadedStage run{scene};
    auto* waves = run.scene().findIncludingInactive("/WaveSpawner")->getComponent<VolantisKit::WaveSpawner>();
    Weight w;
    for (const auto& wave : waves->waves) {
        w.enemies += wave.count;
        w.hitPoints += wave.count * hp.at(wave.enemy.get() ? wave.enemy->name() : "");
    }
    return w;
}

// In story mode the portal to the next stage opens at in-flight level 10. Each stage sets its own kills a
// level so that level 10 comes while a good part of its battle is still to fight: after 60 to 85 % of the
// enemies its waves send, never after the last of them.
class StagePortal : public ::testing::TestWithParam<profile::Stage> {};

TEST_P(StagePortal, OpensAtLevelTenBeforeTheWavesRunOut) {
    const std::string scene(GetParam().scene);
    const int enemies = weightOf(scene).enemies;
    stagetest::LoadedStage run{scene};
    run.store.setInt(profile::keys::GameMode, 1);
    run.run();
    auto* manager = run.scene().findFirst<VolantisKit::GameManager>();
    ASSERT_NE(manager, nullptr);
    const int levelTen = 10 * manager->KillsPerLevel;
    EXPECT_GE(levelTen, enemies * 60 / 100) << "of " << enemies;
    EXPECT_LE(levelTen, enemies * 85 / 100) << "of " << enemies;
    engine::SceneObject* portal = run.scene().findIncludingInactive("/Portal");
    ASSERT_NE(portal, nullptr);
    for (int kill = 1; kill <= levelTen; ++kill) {
        EXPECT_FALSE(portal->activeSelf()) << "open before kill " << kill;
        manager->AddScore(100);
    }
    EXPECT_EQ(manager->CurrentLvl, 10);
    EXPECT_TRUE(portal->activeSelf());
    EXPECT_TRUE(run.scene().findIncludingInactive("/HUD/FindPortal")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(StageList, StagePortal, ::testing::ValuesIn(profile::Stages),
                         [](const ::testing::TestParamInfo<profile::Stage>& p) {
                             std::string name(p.param.mapName);
                             std::erase(name, ' ');
                             return name;
                         });

TEST(StageDifficulty, RisesFromStageToStage) {
    Weight before;
    for (const profile::Stage& stage : profile::Stages) {
        const Weight w = weightOf(std::string(stage.scene));
        EXPECT_GT(w.enemies, before.enemies) << stage.mapName;
        EXPECT_GT(w.hitPoints, before.hitPoints) << stage.mapName;
        before = w;
    }
}

} // namespace
