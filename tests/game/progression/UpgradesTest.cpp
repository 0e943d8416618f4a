/*
 * Exercises the Upgrades shop component through the values it keeps in the preference store. The
 * tests write balances and levels with set(), call a raise method or step the scene with run(),
 * and read the results back with get(). Order matters: the component fills in its starting prices
 * when it first runs, and a purchase then charges the stored price. The label test wires its own
 * component, because the texts have to be attached before that first step.
 */
#include "progression/Upgrades.h"
#include "game/MenuTestSupport.h"
#include "platform/ui/Text.h"
#include "progression/PriceLabel.h"
#include "platform/window/DesktopDisplay.h"

#include <functional>
#include <string>

namespace {

class UpgradesTest : public menutest::MenuFixture {
protected:
    // Builds the component on the first call and steps the scene once, so the starting prices are
    // stored before the caller buys. Later calls return the same component without another step.
    Upgrades& shop() {
        if (!shop_) {
            shop_ = &make("Upgrades").addComponent<Upgrades>();
            run();
        }
        return *shop_;
    }
    Upgrades* shop_ = nullptr;
};

TEST_F(UpgradesTest, OpeningTheShopSetsTheStartingPricesOnce) {
    shop();
    EXPECT_EQ(get("PriceCoin"), 200);
    EXPECT_EQ(get("PriceDiamonds"), 50);
    set({{"PriceCoin", 500}});
    // Another step must leave a changed price alone, or each frame would undo the rise from a
    // purchase.
    run();
    EXPECT_EQ(get("PriceCoin"), 500);
}

// One purchase of each kind from a known profile: what it costs, what it grants, what it leaves.
TEST_F(UpgradesTest, PurchasesChargeGrantAndRaiseTheirCurrencysPrice) {
    struct Case {
        const char* name;
        void (Upgrades::*buy)();
        int coins, diamonds, level; // before; `level` is the upgrade's purchase count
        bool bought;
        const char* bonusKey;
        int bonus;
        const char* levelKey;
        int coinsAfter, diamondsAfter, priceCoin, priceDiamonds;
    };
    // A coin purchase lifts only the coin price, 200 to 350, and a diamond purchase only the
    // diamond price, 50 to 100. Level 59 still buys and becomes 60; 60 and 61 refuse even with
    // 5000 in hand.
    const Case cases[] = {
        {"armour for exactly the coin price", &Upgrades::raiseHPcoin, 200, 0, 0, true, "HP", 15, "LevelArmor",
         0, 0, 350, 50},
        {"armour with diamonds", &Upgrades::raiseHPdiamonds, 0, 70, 0, true, "HP", 15, "LevelArmor", 0, 20,
         200, 100},
        {"boost with coins", &Upgrades::raiseBoostcoin, 1000, 0, 5, true, "Boost", 2, "LevelBoost", 800, 0,
         350, 50},
        {"boost with diamonds", &Upgrades::raiseBoostdiamonds, 0, 50, 0, true, "Boost", 2, "LevelBoost", 0, 0,
         200, 100},
        {"control with coins", &Upgrades::raiseControlcoin, 250, 0, 0, true, "Control", 1, "LevelControl", 50,
         0, 350, 50},
        {"control with diamonds", &Upgrades::raiseControldiamonds, 0, 99, 59, true, "Control", 1,
         "LevelControl", 0, 49, 200, 100},
        {"one coin short", &Upgrades::raiseHPcoin, 199, 500, 0, false, "HP", 0, "LevelArmor", 199, 500, 200,
         50},
        {"one diamond short", &Upgrades::raiseBoostdiamonds, 5000, 49, 0, false, "Boost", 0, "LevelBoost",
         5000, 49, 200, 50},
        {"boost at its cap, coins", &Upgrades::raiseBoostcoin, 5000, 0, 60, false, "Boost", 0, "LevelBoost",
         5000, 0, 200, 50},
        {"boost at its cap, diamonds", &Upgrades::raiseBoostdiamonds, 0, 5000, 60, false, "Boost", 0,
         "LevelBoost", 0, 5000, 200, 50},
        {"control past its cap", &Upgrades::raiseControlcoin, 5000, 0, 61, false, "Control", 0,
         "LevelControl", 5000, 0, 200, 50},
        {"a negative balance buys nothing", &Upgrades::raiseHPcoin, -10, 0, 0, false, "HP", 0, "LevelArmor",
         -10, 0, 200, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        // Makes shop() build and step a fresh component once the balances and level are stored, so
        // each row starts from prices of 200 and 50.
        shop_ = nullptr;
        set({{"Coins", c.coins}, {"Diamonds", c.diamonds}});
        store.setInt(c.levelKey, c.level);
        Upgrades& s = shop();
        (s.*c.buy)();
        EXPECT_EQ(get(c.bonusKey), c.bonus);
        EXPECT_EQ(get(c.levelKey), c.level + (c.bought ? 1 : 0));
        EXPECT_EQ(get("Coins"), c.coinsAfter);
        EXPECT_EQ(get("Diamonds"), c.diamondsAfter);
        EXPECT_EQ(get("PriceCoin"), c.priceCoin);
        EXPECT_EQ(get("PriceDiamonds"), c.priceDiamonds);
        EXPECT_EQ(get("ord"), c.bought ? 1 : 0);
    }
}

TEST_F(UpgradesTest, TheHighlightCyclesAndSixtyArmourPurchasesGiveNineHundred) {
    set({{"Coins", 10'000'000}});
    Upgrades& s = shop();
    // ord steps round three values, so from 0 four purchases give 1, 2, 0 and 1.
    const int expected[] = {1, 2, 0, 1};
    for (int want : expected) {
        s.raiseHPcoin();
        EXPECT_EQ(get("ord"), want);
    }
    // Four purchases are done, so this makes 70 attempts in all; the last ten meet the cap and
    // must neither charge nor grant. Sixty at 15 each give 900 HP.
    for (int i = 4; i < 70; ++i) s.raiseHPcoin();
    EXPECT_EQ(get("HP"), 900);
    EXPECT_EQ(get("LevelArmor"), 60);
    // 60 purchases: 200 + 350 + ... + 9050.
    EXPECT_EQ(get("Coins"), 10'000'000 - (60 * 200 + 150 * 59 * 60 / 2));
    // The price rises after the sixtieth purchase too: 9050 was the last one paid, and 9200 stays
    // stored.
    EXPECT_EQ(get("PriceCoin"), 200 + 60 * 150);
}

TEST_F(UpgradesTest, LabelsShowTheBonusesPricesAndWhatCannotBePaid) {
    engine::SceneObject& ui = make("UI");
    Upgrades& s = make("Upgrades").addComponent<Upgrades>();
    auto label = [&](const char* name) { return &make(name, &ui).addComponent<engine::Text>(); };
    s.LevelArmor = label("Armor");
    s.LevelBoost = label("Boost");
    s.LevelControl = label("Control");
    s.PriceCoin2 = label("Coin2");
    s.PriceDiamonds3 = label("Diamond3");
    engine::SceneObject* raise[3] = {&make("R1"), &make("R2"), &make("R3")};
    s.Raise1 = raise[0];
    s.Raise2 = raise[1];
    s.Raise3 = raise[2];
    set({{"HP", 30},
         {"Larmor", 5},
         {"Boost", 4},
         {"Lboost", 1},
         {"Control", 2},
         {"Lattack", 3},
         {"Coins", 200},
         {"Diamonds", 49},
         {"ord", 2}});
    run();
    // The stored 30 and 5 come on top of 100 to show 135; likewise 4 and 1 on 70, and 2 and 3 on
    // 3.
    EXPECT_EQ(s.LevelArmor->text(), "135");
    EXPECT_EQ(s.LevelBoost->text(), "75");
    EXPECT_EQ(s.LevelControl->text(), "8");
    EXPECT_EQ(s.PriceCoin2->text(), "200");
    EXPECT_EQ(s.PriceDiamonds3->text(), "50");
    // A balance equal to the price is enough, 200 against 200; 49 diamonds against 50 are not.
    EXPECT_EQ(s.PriceCoin2->color, progression::AffordableColor);
    EXPECT_EQ(s.PriceDiamonds3->color, progression::UnaffordableColor);

    // With the colour-blind-safe marks on, the price out of reach carries a cross too; the other does not.
    engine::DesktopSettings marks;
    marks.colourBlindMarks = true;
    engine::DesktopDisplay::of(s.engine()).attach(marks, [](const engine::DesktopSettings&) {});
    run();
    EXPECT_EQ(s.PriceCoin2->text(), "200");
    EXPECT_EQ(s.PriceDiamonds3->text(), std::string(progression::UnaffordableMark) + "50");
    EXPECT_EQ(s.PriceDiamonds3->color, progression::UnaffordableColor);
    EXPECT_FALSE(raise[0]->activeSelf());
    EXPECT_FALSE(raise[1]->activeSelf());
    EXPECT_TRUE(raise[2]->activeSelf());
    // Any other highlight value leaves them as they are.
    set({{"ord", 7}});
    run();
    EXPECT_TRUE(raise[2]->activeSelf());
    // A capped upgrade says so.
    s.MaxBoost = &make("MaxBoost", &ui);
    run();
    // LevelBoost has no stored value yet, which must count as below the cap and hide the marker.
    EXPECT_FALSE(s.MaxBoost->activeSelf());
    set({{"LevelBoost", 60}});
    run();
    EXPECT_TRUE(s.MaxBoost->activeSelf());
}

} // namespace
