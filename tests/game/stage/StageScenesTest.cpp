// The six stage scenes of the stage list as the data files build them: each loads without a data error and
// holds a whole stage (world, aircraft, menu, waves, deathmatch groups, relics, portal to the next stage),
// and the battles grow harder from stage to stage.
#include "StageSupport.h"
#include "aircraft/FlightSystem.h"
#include "content/TerrainGenerator.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WaveSpawner.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"
#include "stage/GameManager.h"
#include "stage/GameUI.h"
#include "stage/InGameRocket.h"
#include "stage/NextMap.h"
#include "stage/RelicManager.h"
#include "world/BattleArea.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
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
    stagetest::LoadedStage run{scene};
    auto* waves = run.scene().findIncludingInactive("/WaveSpawner")->getComponent<VolantisKit::WaveSpawner>();
    Weight w;
    for (const auto& wave : waves->waves) {
        // The hit points the wave's template flies with.
        const auto* flight = wave.enemy ? wave.enemy->getComponent<VolantisKit::FlightSystem>() : nullptr;
        EXPECT_NE(flight, nullptr) << "a wave of aircraft";
        w.enemies += wave.count;
        w.hitPoints += wave.count * (flight ? flight->HP : 0);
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
    profile::set(run.store, profile::keys::GameMode, 1);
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

// The HUD's level bar counts the kills of the level in play out of the stage's kills a level, and starts
// again with each level.
TEST(StageHud, TheLevelBarCountsTheLevelsKills) {
    stagetest::LoadedStage run{"rpgpp_lt_scene_1.5"};
    run.run();
    auto* manager = run.scene().findFirst<VolantisKit::GameManager>();
    auto* caption = run.scene().find("/HUD/LevelBar/Caption")->getComponent<engine::Text>();
    auto* bar = run.scene().find("/HUD/LevelBar/Progress")->getComponent<engine::Slider>();
    ASSERT_EQ(manager->KillsPerLevel, 4);
    const char* shown[] = {"KILLS 0 / 4", "KILLS 1 / 4", "KILLS 2 / 4",
                           "KILLS 3 / 4", "KILLS 0 / 4", "KILLS 1 / 4"};
    for (int kill = 0; kill < 6; ++kill) {
        if (kill > 0) manager->AddScore(100);
        run.run();
        EXPECT_EQ(caption->text(), shown[kill]) << kill << " kills";
        EXPECT_EQ(bar->value(), static_cast<float>(kill % 4)) << kill << " kills: the bar agrees";
        EXPECT_EQ(bar->maxValue, 4.0f);
    }
    EXPECT_EQ(manager->CurrentLvl, 1);
}

// The player's aircraft carries the rockets of the equipped skill set, and only those; a value that is no
// set shows none.
struct RocketCase {
    int skillset;
    int shown; // -1: none
};

class StageRockets : public ::testing::TestWithParam<RocketCase> {};

TEST_P(StageRockets, ShowExactlyTheEquippedSet) {
    stagetest::LoadedStage run{"rpgpp_lt_scene_1.8"};
    profile::set(run.store, profile::keys::skillset, GetParam().skillset);
    run.run(2);
    engine::SceneObject* rockets = run.scene().find("/Plane1/SkillRockets");
    ASSERT_NE(rockets, nullptr);
    ASSERT_NE(rockets->getComponent<InGameRocket>(), nullptr);
    for (int k = 0; k <= 8; ++k) {
        engine::SceneObject* model =
            run.scene().findIncludingInactive("/Plane1/SkillRockets/s" + std::to_string(k));
        ASSERT_NE(model, nullptr) << k;
        EXPECT_EQ(model->activeInHierarchy(), k == GetParam().shown) << "set " << k;
    }
    std::vector<engine::MeshRenderer*> drawn;
    rockets->getComponentsInChildren(drawn);
    EXPECT_EQ(drawn.empty(), GetParam().shown < 0) << "a shown set has something to draw";
}

INSTANTIATE_TEST_SUITE_P(Sets, StageRockets,
                         ::testing::Values(RocketCase{0, 0}, RocketCase{3, 3}, RocketCase{8, 8},
                                           RocketCase{9, -1}, RocketCase{-2, -1}));

// Each set looks like itself: no two sets are built of the same parts in the same colours and sizes, and
// each hangs a store under both wings.
TEST(StageRocketLooks, EverySetLooksDifferent) {
    stagetest::LoadedStage run{"rpgpp_lt_scene_1.8"};
    std::set<std::string> looks;
    for (int k = 0; k <= 8; ++k) {
        const std::string path = "/Plane1/SkillRockets/s" + std::to_string(k);
        std::string look[2];
        for (int side = 0; side < 2; ++side) {
            engine::SceneObject* wing = run.scene().findIncludingInactive(path + (side ? "/R" : "/L"));
            ASSERT_NE(wing, nullptr) << path;
            std::vector<engine::MeshRenderer*> parts;
            wing->getComponentsInChildren(parts, true);
            EXPECT_GE(parts.size(), 2u) << path << ": a pylon and a store";
            std::ostringstream s;
            for (engine::MeshRenderer* r : parts) {
                const engine::Vector3 scale = r->transform().localScale();
                s << r->mesh << ' ' << r->color.r << ',' << r->color.g << ',' << r->color.b << ' ' << scale.x
                  << ',' << scale.y << ',' << scale.z << ';';
            }
            look[side] = s.str();
        }
        EXPECT_EQ(look[0], look[1]) << path << ": the same store under both wings";
        EXPECT_TRUE(looks.insert(look[0]).second) << path << " looks like an earlier set";
    }
}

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
