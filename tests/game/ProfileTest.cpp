#include "profile/Profile.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

namespace keys = profile::keys;

TEST(ProfileKeys, FamiliesSpellTheirKeys) {
    EXPECT_EQ(keys::stageUnlocked(2), "Stage2Unlocked");
    EXPECT_EQ(keys::stageUnlocked(6), "Stage6Unlocked");
    EXPECT_EQ(keys::relic(3, 2), "relic3.2");
    EXPECT_EQ(keys::relic(6, 5), "relic6.5");
    EXPECT_EQ(keys::relicCount(4), "reliccount4");
    EXPECT_EQ(keys::skillSetUnlocked(1), "sku1");
    EXPECT_EQ(keys::skillSetUnlocked(8), "sku8");
    EXPECT_EQ(keys::aircraftOwned(1), "1");
    EXPECT_EQ(keys::aircraftOwned(9), "9");
}

TEST(StageList, NumbersIndicesAndUnlockKeysAgree) {
    for (std::size_t i = 0; i < profile::Stages.size(); ++i) {
        const profile::Stage& s = profile::Stages[i];
        SCOPED_TRACE(s.scene);
        EXPECT_EQ(s.number, static_cast<int>(i) + 1);
        EXPECT_EQ(s.activeScene, s.number - 1);
        if (s.number == 1)
            EXPECT_TRUE(s.unlockKey.empty());
        else
            EXPECT_EQ(s.unlockKey, keys::stageUnlocked(s.number));
        EXPECT_EQ(profile::stageByScene(s.scene), &s);
        EXPECT_EQ(profile::stageByNumber(s.number), &s);
    }
}

TEST(StageList, LooksUpScenesByExactName) {
    struct Case {
        const char* scene;
        int number; // 0: not a stage
        const char* mapName;
        int cat;
    };
    const Case cases[] = {
        {"rpgpp_lt_scene_1.9", 1, "Woodlands", 20},
        {"rpgpp_lt_scene_1.8", 2, "Desert", 30},
        {"rpgpp_lt_scene_1.7", 3, "Lonely Island", 40},
        {"rpgpp_lt_scene_1.5", 4, "Alpine", 50},
        {"rpgpp_lt_scene_1.6", 5, "Arctic", 60},
        {"rpgpp_lt_scene_1.10", 6, "Asia", 60},
        {"rpgpp_lt_scene_1.1", 0, "", 0},
        {"Menu", 0, "", 0},
        {"", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const profile::Stage* s = profile::stageByScene(c.scene);
        if (c.number == 0) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->number, c.number);
        EXPECT_EQ(s->mapName, c.mapName);
        EXPECT_EQ(s->cat, c.cat);
    }
    EXPECT_EQ(profile::stageByNumber(0), nullptr);
    EXPECT_EQ(profile::stageByNumber(7), nullptr);
}

TEST(StageList, FreshProfileOpensOnlyTheFirstStage) {
    engine::PrefStore store = engine::PrefStore::inMemory();
    for (const profile::Stage& s : profile::Stages) EXPECT_EQ(profile::stageOpen(store, s), s.number == 1);

    store.setInt("Stage3Unlocked", 1);
    store.setInt("Stage4Unlocked", 2); // a flag is 1 for yes, anything else is no
    EXPECT_TRUE(profile::stageOpen(store, *profile::stageByNumber(3)));
    EXPECT_FALSE(profile::stageOpen(store, *profile::stageByNumber(4)));
    EXPECT_FALSE(profile::stageOpen(store, *profile::stageByNumber(2)));
}

TEST(StageList, UnlocksOnlyTheStageAfterTheScenePlayed) {
    struct Case {
        const char* scene;
        int unlocked; // the stage opened, 0: none
    };
    const Case cases[] = {
        {"rpgpp_lt_scene_1.9", 2},
        {"rpgpp_lt_scene_1.6", 6},
        {"rpgpp_lt_scene_1.10", 0},
        {"Menu", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::PrefStore store = engine::PrefStore::inMemory();
        profile::unlockStageAfter(store, c.scene);
        for (const profile::Stage& s : profile::Stages)
            EXPECT_EQ(profile::stageOpen(store, s), s.number == 1 || s.number == c.unlocked) << s.number;
        EXPECT_EQ(store.getInt(keys::onetime), c.unlocked != 0 ? 1 : 0);
    }
}

TEST(ProfileStore, UsesTheEnginesStoreElseTheEnginesOwnInMemoryStore) {
    engine::PrefStore own = engine::PrefStore::inMemory();
    engine::Engine withStore;
    withStore.setPrefs(&own);
    EXPECT_EQ(&profile::store(withStore), &own);

    engine::Engine first;
    engine::Engine second;
    engine::PrefStore& fallback = profile::store(first);
    EXPECT_NE(&fallback, &own);
    EXPECT_EQ(&profile::store(first), &fallback) << "one engine keeps one store";
    fallback.setInt("ProfileStoreTestKey", 7);
    EXPECT_EQ(profile::store(first).getInt("ProfileStoreTestKey"), 7);
    // Another engine has its own: nothing one test writes reaches the next.
    EXPECT_NE(&profile::store(second), &fallback);
    EXPECT_EQ(profile::store(second).getInt("ProfileStoreTestKey"), 0);
}

TEST(ProfileHelpers, AddIntReadsModifiesWrites) {
    engine::PrefStore store = engine::PrefStore::inMemory();
    profile::addInt(store, keys::Coins, 25);
    EXPECT_EQ(store.getInt(keys::Coins), 25);
    profile::addInt(store, keys::Coins, -5);
    EXPECT_EQ(store.getInt(keys::Coins), 20);
}

// Balances and bonuses near the ends of the 32-bit range stop there instead of wrapping to the other sign.
TEST(ProfileHelpers, SumsSaturateInsteadOfWrapping) {
    engine::PrefStore s = engine::PrefStore::inMemory();
    s.setInt("Coins", INT_MAX - 100);
    profile::addInt(s, "Coins", 2500);
    EXPECT_EQ(s.getInt("Coins"), INT_MAX);
    s.setInt("Debt", INT_MIN + 5);
    profile::addInt(s, "Debt", -10);
    EXPECT_EQ(s.getInt("Debt"), INT_MIN);
    s.setInt("A", INT_MAX);
    s.setInt("B", INT_MAX);
    EXPECT_EQ(profile::sumInts(s, {"A", "B"}), INT_MAX);
    EXPECT_EQ(profile::saturated(std::int64_t{INT_MAX} * 2), INT_MAX);
}

TEST(ProfileHelpers, SumIntsCountsMissingKeysAsZero) {
    engine::PrefStore store = engine::PrefStore::inMemory();
    EXPECT_EQ(profile::sumInts(store, {keys::HP, keys::kHP}), 0);
    store.setInt(keys::HP, 20);
    store.setInt(keys::kHP, 100);
    EXPECT_EQ(profile::sumInts(store, {keys::HP, keys::Larmor, keys::kHP}), 120);
}

TEST(ProfileHelpers, InitialisedWritesTheStartingValueWhenTheKeyReadsZero) {
    engine::PrefStore store = engine::PrefStore::inMemory();
    EXPECT_EQ(profile::initialised(store, keys::PriceCoin, 200), 200);
    EXPECT_EQ(store.getInt(keys::PriceCoin), 200);

    store.setInt(keys::PriceCoin, 350);
    EXPECT_EQ(profile::initialised(store, keys::PriceCoin, 200), 350);
    EXPECT_EQ(store.getInt(keys::PriceCoin), 350);

    // A value that later drops to 0 starts again.
    store.setInt(keys::PriceCoin, 0);
    EXPECT_EQ(profile::initialised(store, keys::PriceCoin, 200), 200);

    EXPECT_FLOAT_EQ(profile::initialisedFloat(store, keys::CamDistance, 0.2f), 0.2f);
    EXPECT_FLOAT_EQ(store.getFloat(keys::CamDistance), 0.2f);
    store.setFloat(keys::CamDistance, 0.6f);
    EXPECT_FLOAT_EQ(profile::initialisedFloat(store, keys::CamDistance, 0.2f), 0.6f);
}

TEST(ProfileHelpers, SpendChecksTheBalanceFirst) {
    struct Case {
        int balance;
        int price;
        bool bought;
        int left;
    };
    const Case cases[] = {
        {500, 200, true, 300},
        {200, 200, true, 0}, // the whole balance may be spent
        {199, 200, false, 199},
        {0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.price);
        engine::PrefStore store = engine::PrefStore::inMemory();
        store.setInt(keys::Diamonds, c.balance);
        EXPECT_EQ(profile::spend(store, keys::Diamonds, c.price), c.bought);
        EXPECT_EQ(store.getInt(keys::Diamonds), c.left);
    }
}

} // namespace
