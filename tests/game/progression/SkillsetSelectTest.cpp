/*
 * Checks how the skill set panel and the profile act on each other: a purchase raises a tier's
 * count and price, the counts unlock sets, and equipping a set writes its bonuses. open() builds
 * the panel with its ticks, covers, buttons and texts and runs a first frame, which also puts the
 * starting prices in the profile. Purchases change counts, prices and balances at once, but the
 * tests run a frame before they look at unlocked sets and widgets. The last test covers
 * SkillsetManager, which follows the same equipped-set key.
 */
#include "progression/SkillsetSelect.h"
#include "game/MenuTestSupport.h"
#include "platform/ui/Text.h"
#include "progression/SkillsetManager.h"

#include <string>

namespace {

class SkillsetSelectTest : public menutest::MenuFixture {
protected:
    SkillsetSelect* panel = nullptr;
    engine::SceneObject* ticks[9] = {};
    // Indexed by set number like ticks. covers[0] stays null because set 0 is free and has no
    // cover, so loops over the covers start at 1.
    engine::SceneObject* covers[9] = {};
    engine::SceneObject *buyR = nullptr, *buyL = nullptr, *buyE = nullptr;

    // Each call makes a new root and points the members at its widgets, so ticks, covers and
    // buttons refer to the latest panel only.
    SkillsetSelect& open() {
        engine::SceneObject& root = make("Skills");
        panel = &root.addComponent<SkillsetSelect>();
        // The panel has one numbered field per set. The table of their addresses lets the loop
        // below fill them by index.
        engine::Ref<engine::SceneObject>* tickRefs[9] = {&panel->Tick0, &panel->Tick1, &panel->Tick2,
                                                         &panel->Tick3, &panel->Tick4, &panel->Tick5,
                                                         &panel->Tick6, &panel->Tick7, &panel->Tick8};
        engine::Ref<engine::SceneObject>* coverRefs[9] = {nullptr,         &panel->Locked1, &panel->Locked2,
                                                          &panel->Locked3, &panel->Locked4, &panel->Locked5,
                                                          &panel->Locked6, &panel->Locked7, &panel->Locked8};
        for (int i = 0; i < 9; ++i) {
            ticks[i] = &make("Tick" + std::to_string(i), &root);
            *tickRefs[i] = ticks[i];
            // Set 0 has a null entry in coverRefs, so the loop must skip it before the dereference
            // below.
            if (i == 0) continue;
            covers[i] = &make("Locked" + std::to_string(i), &root);
            *coverRefs[i] = covers[i];
        }
        buyR = &make("BuyRegular", &root);
        buyL = &make("BuyLegendary", &root);
        buyE = &make("BuyEpic", &root);
        panel->BuyRegular = buyR;
        panel->BuyLegendary = buyL;
        panel->BuyEpic = buyE;
        panel->priceCregular = &make("pCR", &root).addComponent<engine::Text>();
        panel->priceDepic = &make("pDE", &root).addComponent<engine::Text>();
        panel->Boost = &make("Boost", &root).addComponent<engine::Text>();
        panel->Armor = &make("Armor", &root).addComponent<engine::Text>();
        panel->Attack = &make("Attack", &root).addComponent<engine::Text>();
        // Gives the panel its first frame with all references in place, so callers find the
        // starting values written and the widgets up to date.
        run();
        return *panel;
    }
};

TEST_F(SkillsetSelectTest, AFreshProfileStartsOnTheFreeSetWithStartingPrices) {
    SkillsetSelect& s = open();
    // Set 0 counts as equipped on a new profile, and its boost of 10 is there without a call to
    // Skill0.
    EXPECT_EQ(get("boost11"), 10);
    // The panel writes these itself. If it did not, the keys would read 0 and the first purchases
    // would be free.
    const std::pair<const char*, int> prices[] = {{"PriceCoinR", 5000},  {"PriceDiamondsR", 250},
                                                  {"PriceCoinL", 20000}, {"PriceDiamondsL", 1500},
                                                  {"PriceCoinE", 75000}, {"PriceDiamondsE", 5000}};
    for (const auto& [key, value] : prices) EXPECT_EQ(get(key), value) << key;
    EXPECT_TRUE(buyR->activeSelf());
    EXPECT_FALSE(buyL->activeSelf());
    EXPECT_FALSE(buyE->activeSelf());
    EXPECT_TRUE(ticks[0]->activeSelf());
    for (int i = 1; i < 9; ++i) {
        EXPECT_FALSE(ticks[i]->activeSelf());
        EXPECT_TRUE(covers[i]->activeSelf());
    }
    // The two equal texts come from different prices: coins for the regular tier and diamonds for
    // the epic one both start at 5000.
    EXPECT_EQ(s.priceCregular->text(), "5000");
    EXPECT_EQ(s.priceDepic->text(), "5000");
    EXPECT_EQ(s.Boost->text(), "10");
}

TEST_F(SkillsetSelectTest, TierPurchasesDoubleTheirPriceAndRespectTheirLimits) {
    struct Case {
        const char* name;
        // A pointer to member, so that one loop can call the purchase methods of all tiers and
        // both currencies.
        void (SkillsetSelect::*buy)();
        int count; // the tier's purchases before
        int coins, diamonds;
        bool bought;
        const char* countKey;
        const char* priceKey;
        int price; // before
    };
    // The limits are 2 regular and 3 legendary purchases. The cases beyond a limit hold 999999
    // coins, so only the limit can refuse them, and the short ones lack a single coin or diamond.
    const Case cases[] = {
        {"regular with coins", &SkillsetSelect::CoinraiseSkillR, 0, 5000, 0, true, "Regular", "PriceCoinR",
         5000},
        {"regular with diamonds", &SkillsetSelect::DiamondsraiseSkillR, 1, 0, 250, true, "Regular",
         "PriceDiamondsR", 250},
        {"a third regular", &SkillsetSelect::CoinraiseSkillR, 2, 999999, 0, false, "Regular", "PriceCoinR",
         5000},
        {"legendary short of coins", &SkillsetSelect::CoinraiseSkillL, 0, 19999, 0, false, "Legendary",
         "PriceCoinL", 20000},
        {"legendary with diamonds", &SkillsetSelect::DiamondsraiseSkillL, 2, 0, 1500, true, "Legendary",
         "PriceDiamondsL", 1500},
        {"a fourth legendary", &SkillsetSelect::CoinraiseSkillL, 3, 999999, 0, false, "Legendary",
         "PriceCoinL", 20000},
        {"epic with coins", &SkillsetSelect::CoinraiseSkillE, 2, 75000, 0, true, "Epic", "PriceCoinE", 75000},
        {"epic short of diamonds", &SkillsetSelect::DiamondsraiseSkillE, 0, 0, 4999, false, "Epic",
         "PriceDiamondsE", 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before open(): prices doubled by an earlier case would otherwise stay in the
        // profile and the panel would not start from the values in the table.
        store.deleteAll();
        SkillsetSelect& s = open();
        set({{"Coins", c.coins}, {"Diamonds", c.diamonds}});
        // No frame runs between this and the purchase, so the buy method has to read the count
        // from the profile itself and not from what the last refresh saw.
        store.setInt(c.countKey, c.count);
        (s.*c.buy)();
        EXPECT_EQ(get(c.countKey), c.count + (c.bought ? 1 : 0));
        // A purchase at 5000 leaves a price of 10000. A refused one leaves the price as it was.
        EXPECT_EQ(get(c.priceKey), c.bought ? 2 * c.price : c.price);
        // The currency is read off the price key: \"PriceCoinR\" contains \"Coin\" and
        // \"PriceDiamondsR\" does not. The other balance must stay untouched.
        const bool inCoins = std::string(c.priceKey).find("Coin") != std::string::npos;
        EXPECT_EQ(get("Coins"), c.coins - (c.bought && inCoins ? c.price : 0));
        EXPECT_EQ(get("Diamonds"), c.diamonds - (c.bought && !inCoins ? c.price : 0));
    }
}

TEST_F(SkillsetSelectTest, TwoRegularPurchasesOpenTheLegendaryTier) {
    // The 15000 coins set next are exactly the first two regular prices, 5000 + 10000, so the
    // balance ends at 0.
    SkillsetSelect& s = open();
    set({{"Coins", 15000}});
    s.CoinraiseSkillR();
    run();
    EXPECT_EQ(get("sku1"), 1);
    EXPECT_EQ(get("sku2"), 0);
    s.CoinraiseSkillR();
    run();
    EXPECT_EQ(get("Coins"), 0);
    // Doubled twice: 5000 to 10000 to 20000.
    EXPECT_EQ(get("PriceCoinR"), 20000);
    EXPECT_EQ(get("sku2"), 1);
    EXPECT_FALSE(buyR->activeSelf());
    EXPECT_TRUE(s.regulardone);
    EXPECT_TRUE(buyL->activeSelf());
    EXPECT_FALSE(buyE->activeSelf());
    EXPECT_FALSE(covers[1]->activeSelf());
    EXPECT_FALSE(covers[2]->activeSelf());
    EXPECT_TRUE(covers[3]->activeSelf());
}

// Two purchases between two refreshes still unlock both sets.
TEST_F(SkillsetSelectTest, PurchasesInOneFrameUnlockEverySetTheyPaidFor) {
    // Two regular purchases are written straight to the profile to open the legendary tier. The
    // three purchases cost 20000 + 40000 + 80000 = 140000, well within the million coins.
    SkillsetSelect& s = open();
    set({{"Coins", 1'000'000}, {"Regular", 2}});
    s.CoinraiseSkillL();
    s.CoinraiseSkillL();
    s.CoinraiseSkillL();
    // This is the only refresh after three purchases, so it has to unlock sets 3, 4 and 5 together
    // instead of one per frame.
    run();
    for (int n : {3, 4, 5}) EXPECT_EQ(get("sku" + std::to_string(n)), 1) << n;
    EXPECT_TRUE(s.legendarydone);
    EXPECT_TRUE(buyE->activeSelf());
    EXPECT_FALSE(buyL->activeSelf());
}

TEST_F(SkillsetSelectTest, TheSecondTutorialsSetMakesTheFirstRegularPurchaseUnlockNothingNew) {
    // Unlocking goes by the number of purchases, not by the next set still locked. With sku1
    // already set, the first purchase maps to set 1 again, and sku2 waits for the second.
    SkillsetSelect& s = open();
    set({{"sku1", 1}, {"Coins", 15000}});
    s.CoinraiseSkillR();
    run();
    EXPECT_EQ(get("sku2"), 0);
    s.CoinraiseSkillR();
    run();
    EXPECT_EQ(get("sku2"), 1);
}

TEST_F(SkillsetSelectTest, EquippingWritesTheSetsBonusesOnlyWhenUnlocked) {
    struct Case {
        void (SkillsetSelect::*equip)();
        int set;
        bool unlocked;
        int boost, armor, attack;
    };
    // Sets 0 to 2 give boost, 3 to 5 armor and 6 to 8 attack. The other two bonuses must read 0,
    // and the last two cases try a locked set, which must write nothing.
    const Case cases[] = {
        {&SkillsetSelect::Skill0, 0, true, 10, 0, 0},  {&SkillsetSelect::Skill1, 1, true, 20, 0, 0},
        {&SkillsetSelect::Skill2, 2, true, 30, 0, 0},  {&SkillsetSelect::Skill3, 3, true, 0, 50, 0},
        {&SkillsetSelect::Skill4, 4, true, 0, 100, 0}, {&SkillsetSelect::Skill5, 5, true, 0, 200, 0},
        {&SkillsetSelect::Skill6, 6, true, 0, 0, 1},   {&SkillsetSelect::Skill7, 7, true, 0, 0, 3},
        {&SkillsetSelect::Skill8, 8, true, 0, 0, 5},   {&SkillsetSelect::Skill5, 5, false, 0, 0, 0},
        {&SkillsetSelect::Skill8, 8, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        store.deleteAll();
        // open() writes the starting boost of 10, so the keys are zeroed after it. A refused equip
        // then shows as all zeros.
        SkillsetSelect& s = open();
        set({{"skillset", 0}, {"boost11", 0}});
        // Set 0 needs no unlock key, so none is written for it.
        if (c.unlocked && c.set > 0) store.setInt("sku" + std::to_string(c.set), 1);
        (s.*c.equip)();
        run();
        EXPECT_EQ(get("skillset"), c.unlocked ? c.set : 0);
        EXPECT_EQ(get("boost11"), c.boost);
        EXPECT_EQ(get("armor11"), c.armor);
        EXPECT_EQ(get("attack11"), c.attack);
        // After a refused equip the tick must still be on set 0.
        EXPECT_EQ(ticks[c.unlocked ? c.set : 0]->activeSelf(), true);
    }
}

TEST_F(SkillsetSelectTest, TheRocketDisplayShowsTheEquippedSet) {
    engine::SceneObject& root = make("Rockets");
    auto& m = root.addComponent<SkillsetManager>();
    engine::Ref<engine::SceneObject>* refs[9] = {&m.s0, &m.s1, &m.s2, &m.s3, &m.s4,
                                                 &m.s5, &m.s6, &m.s7, &m.s8};
    engine::SceneObject* models[9];
    // Assigns from right to left: the new object's address goes into models[i] and from there into
    // the component's reference.
    for (int i = 0; i < 9; ++i) *refs[i] = models[i] = &make("Set" + std::to_string(i), &root);
    set({{"skillset", 4}});
    run();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(models[i]->activeSelf(), i == 4) << i;
    set({{"skillset", 7}});
    // Changing the profile is enough: the display picks up the new set on the next frame without
    // being called.
    run();
    EXPECT_TRUE(models[7]->activeSelf());
    EXPECT_FALSE(models[4]->activeSelf());
}

} // namespace
