/*
 * Checks the player's stored profile: the spelling of its keys, the typed reads and writes built
 * on them, the stage table and the small helpers for balances and defaults. A case that needs
 * storage makes its own in-memory PrefStore or engine, acts through the profile functions and
 * reads the result back, so no case depends on another. Some cases read back by the raw stored
 * name on purpose, because a typed write and a typed read would still agree with each other if the
 * spelling of a key changed.
 */
#include "profile/Profile.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "profile/ProfileKeys.h"
#include "profile/StageList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace keys = profile::keys;

// These spellings are literal on purpose: saved profiles are looked up by them, so a changed name
// would make an existing value read as missing. An owned aircraft is stored under its bare number,
// with no prefix.
TEST(ProfileKeys, FamiliesSpellTheirKeys) {
    EXPECT_EQ(keys::stageUnlocked(2).name(), "Stage2Unlocked");
    EXPECT_EQ(keys::stageUnlocked(6).name(), "Stage6Unlocked");
    EXPECT_EQ(keys::relic(3, 2).name(), "relic3.2");
    EXPECT_EQ(keys::relic(6, 5).name(), "relic6.5");
    EXPECT_EQ(keys::relicCount(4).name(), "reliccount4");
    EXPECT_EQ(keys::skillSetUnlocked(1).name(), "sku1");
    EXPECT_EQ(keys::skillSetUnlocked(8).name(), "sku8");
    EXPECT_EQ(keys::aircraftOwned(1).name(), "1");
    EXPECT_EQ(keys::aircraftOwned(9).name(), "9");
}

// Scene data names a currency by its stored name; anything else is no currency.
TEST(ProfileKeys, BalancesAreFoundByTheirStoredNamesOnly) {
    for (const profile::BalanceKey& key : {keys::Coins, keys::Diamonds, keys::RedDiamonds, keys::Skinstars}) {
        const profile::BalanceKey* found = keys::balanceNamed(key.name());
        ASSERT_NE(found, nullptr) << key.name();
        // Compared by value, since key refers to a copy in the loop's list and can never share an
        // address with the key that balanceNamed returns.
        EXPECT_TRUE(*found == key) << key.name();
    }
    // The match is exact: lower case fails, and so does a single trailing space.
    for (const char* other : {"coins", "HP", "", "Coins "})
        EXPECT_EQ(keys::balanceNamed(other), nullptr) << other;
}

// The typed access writes under the names stored profiles already hold.
TEST(ProfileKeys, TypedAccessUsesTheStoredNames) {
    engine::PrefStore store = engine::PrefStore::inMemory();
    profile::set(store, keys::GameMode, 1);
    profile::set(store, keys::barsave, 0.5f);
    profile::set(store, keys::LastChestOpen, "638000000000000000");
    profile::addBalance(store, keys::Coins, 40);
    profile::set(store, keys::relic(3, 2), 1);
    // Read back by raw name rather than by typed key, so that a renamed key fails here.
    EXPECT_EQ(store.getInt("GameMode"), 1);
    EXPECT_FLOAT_EQ(store.getFloat("barsave"), 0.5f);
    EXPECT_EQ(store.getString("LastChestOpen"), "638000000000000000");
    EXPECT_EQ(store.getInt("Coins"), 40);
    EXPECT_EQ(store.getInt("relic3.2"), 1);
}

TEST(StageList, NumbersIndicesAndUnlockKeysAgree) {
    for (std::size_t i = 0; i < profile::Stages.size(); ++i) {
        const profile::Stage& s = profile::Stages[i];
        SCOPED_TRACE(s.scene);
        // Number and activeScene both follow from the position in the table: index 2 must hold
        // stage 3 with activeScene 2. Reordering the table without renumbering it breaks this.
        EXPECT_EQ(s.number, static_cast<int>(i) + 1);
        EXPECT_EQ(s.activeScene, s.number - 1);
        // Stage 1 is left out because it is open without a stored flag.
        if (s.number > 1)
            EXPECT_EQ(keys::stageUnlocked(s.number).name(), "Stage" + std::to_string(s.number) + "Unlocked");
        // Addresses are compared, so both lookups must return the table's own entry and not a
        // copy.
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
        // A row numbered 0 expects no stage at all, so its map name and cat are never compared.
        if (c.number == 0) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->number, c.number);
        EXPECT_EQ(s->mapName, c.mapName);
        EXPECT_EQ(s->cat, c.cat);
    }
    // The numbers just outside the valid range of 1 to 6 give null, which callers must check
    // before they dereference.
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
    // Each flag stands alone: stage 3 is open here while stage 2, before it, stays closed.
    EXPECT_FALSE(profile::stageOpen(store, *profile::stageByNumber(2)));
}

TEST(StageList, UnlocksOnlyTheStageAfterTheScenePlayed) {
    struct Case {
        const char* scene;
        int unlocked; // the stage opened, 0: none
    };
    // The scene ending in 1.6 is stage 5, so playing it opens stage 6. The one ending in 1.10 is
    // stage 6, the last, so nothing follows it. A name that is no stage opens nothing either.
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
        // The whole table is checked, so opening one stage too many fails as surely as opening
        // none.
        for (const profile::Stage& s : profile::Stages)
            EXPECT_EQ(profile::stageOpen(store, s), s.number == 1 || s.number == c.unlocked) << s.number;
        // The onetime flag is written only when a stage was really opened.
        EXPECT_EQ(profile::get(store, keys::onetime), c.unlocked != 0 ? 1 : 0);
    }
}

TEST(ProfileStore, UsesTheEnginesStoreElseTheEnginesOwnInMemoryStore) {
    engine::PrefStore own = engine::PrefStore::inMemory();
    engine::Engine withStore;
    withStore.setPrefs(&own);
    EXPECT_EQ(&profile::store(withStore), &own);

    engine::Engine first;
    engine::Engine second;
    // Kept as a reference so that the later calls can be checked for returning the very same
    // store.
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
    profile::addBalance(store, keys::Coins, 25);
    EXPECT_EQ(profile::balance(store, keys::Coins), 25);
    // A negative amount takes away: 25 - 5 leaves 20.
    profile::addBalance(store, keys::Coins, -5);
    EXPECT_EQ(profile::balance(store, keys::Coins), 20);
}

TEST(ProfileHelpers, SumIntsCountsMissingKeysAsZero) {
    engine::PrefStore store = engine::PrefStore::inMemory();
    EXPECT_EQ(profile::sum(store, {keys::HP, keys::kHP}), 0);
    profile::set(store, keys::HP, 20);
    profile::set(store, keys::kHP, 100);
    // Larmor was never written and counts as 0, so the sum is 20 + 0 + 100.
    EXPECT_EQ(profile::sum(store, {keys::HP, keys::Larmor, keys::kHP}), 120);
}

TEST(ProfileHelpers, InitialisedWritesTheStartingValueWhenTheKeyReadsZero) {
    engine::PrefStore store = engine::PrefStore::inMemory();
    // The starting value is both returned and stored, as the plain read after it shows.
    EXPECT_EQ(profile::initialised(store, keys::PriceCoin, 200), 200);
    EXPECT_EQ(profile::get(store, keys::PriceCoin), 200);

    profile::set(store, keys::PriceCoin, 350);
    // A value other than zero wins over the starting value, so 350 is returned and stays stored.
    EXPECT_EQ(profile::initialised(store, keys::PriceCoin, 200), 350);
    EXPECT_EQ(profile::get(store, keys::PriceCoin), 350);

    // A value that later drops to 0 starts again.
    profile::set(store, keys::PriceCoin, 0);
    EXPECT_EQ(profile::initialised(store, keys::PriceCoin, 200), 200);

    // The same rule holds for float keys: 0.2 is written first, then a stored 0.6 is kept.
    EXPECT_FLOAT_EQ(profile::initialised(store, keys::CamDistance, 0.2f), 0.2f);
    EXPECT_FLOAT_EQ(profile::get(store, keys::CamDistance), 0.2f);
    profile::set(store, keys::CamDistance, 0.6f);
    EXPECT_FLOAT_EQ(profile::initialised(store, keys::CamDistance, 0.2f), 0.6f);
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
        store.setInt(keys::Diamonds.name(), c.balance);
        EXPECT_EQ(profile::trySpend(store, keys::Diamonds, c.price), c.bought);
        // A refused purchase leaves the balance untouched: 199 against a price of 200 stays 199,
        // not -1 or 0.
        EXPECT_EQ(profile::balance(store, keys::Diamonds), c.left);
    }
}

} // namespace
