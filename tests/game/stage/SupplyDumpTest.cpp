// Woodlands' deathmatch supply dump: the free spawner keeps three crates on the valley floor and brings one
// back after one is shot to pieces; story mode has none.
#include "StageSupport.h"
#include "platform/core/Messages.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "weapons/DamageManager.h"
#include "weapons/WeaponMessages.h"

#include <gtest/gtest.h>

namespace {

int crates(stagetest::LoadedStage& run) {
    return static_cast<int>(run.scene().findAllWithTag("Crate").size());
}

TEST(SupplyDump, DeathmatchKeepsThreeCratesAndStoryHasNone) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "deathmatch" : "story");
        stagetest::LoadedStage run{"rpgpp_lt_scene_1.9"};
        profile::set(run.store, profile::keys::GameMode, mode);
        run.run(500); // 10 s: a crate every three seconds
        if (mode == 1) {
            EXPECT_EQ(crates(run), 0);
            continue;
        }
        ASSERT_EQ(crates(run), 3);
        engine::SceneObject* crate = run.scene().findWithTag("Crate");
        engine::sendMessage(*crate, msgs::ApplyDamageAmount, 1000);
        run.run(2);
        EXPECT_EQ(crates(run), 2) << "shot to pieces";
        run.run(200);
        EXPECT_EQ(crates(run), 3) << "and brought back";
    }
}

} // namespace
