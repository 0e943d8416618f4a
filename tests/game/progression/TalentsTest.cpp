/*
 * Tests the talent lottery: a draw takes its price in coins or diamonds at once, raises the next
 * price, and grants one level and its bonus to a random talent when the draw ends. open() builds a
 * panel, the buy methods start a draw, and the results are read back from the profile through the
 * keys in the talent table. Disabling the panel ends a running draw early, which one test checks
 * and another uses to make thousands of draws quickly.
 */
#include "progression/Talents.h"
#include "game/MenuTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Profile.h"

#include <array>
#include <cmath>
#include <string>

namespace {

// A talent panel with its seven tiles (pick frame, lock cover, name plate and level label each) and its
// three buttons.
class TalentsTest : public menutest::MenuFixture {
protected:
    Talents* panel = nullptr;
    engine::SceneObject* root = nullptr;

    Talents& open() {
        root = &make("Talentss");
        panel = &root->addComponent<Talents>();
        // The lists run in parallel: entry i of Pick, Lock, Name and Level belongs to talent i of
        // the table, so each turn must add exactly one entry to every list.
        for (int i = 0; i < Talents::Count; ++i) {
            engine::SceneObject& tile = make("Tile" + std::to_string(i), root);
            engine::SceneObject& pick = make("Pick", &tile);
            pick.setActive(false);
            panel->Pick.emplace_back(&pick);
            panel->Lock.emplace_back(&make("Lock", &tile));
            engine::SceneObject& name = make("Name", &tile);
            name.setActive(false);
            panel->Name.emplace_back(&name);
            panel->Level.emplace_back(&make("Level", &tile).addComponent<engine::Text>());
        }
        panel->ButtonCoins = &make("Coins", root).addComponent<engine::Button>();
        panel->ButtonDiamonds = &make("Diamonds", root).addComponent<engine::Button>();
        panel->ButtonBack = &make("Back", root).addComponent<engine::Button>();
        panel->PriceCoin = &make("PriceCoin", root).addComponent<engine::Text>();
        panel->PriceDiamonds = &make("PriceDiamonds", root).addComponent<engine::Text>();
        panel->Talentss = root;
        // One frame lets the panel show what the profile holds, so tests store balances and levels
        // before calling open().
        run();
        return *panel;
    }

    // Lets a draw run to its end (five 0.2 s steps).
    void finishDraw() { run(static_cast<int>(std::ceil(1.2f / menutest::Frame))); }

    // A draw grants one level, so this sum is also the number of draws that have landed.
    int totalLevels() {
        int sum = 0;
        for (const auto& t : Talents::table()) sum += get(std::string(t.levelKey.name()));
        return sum;
    }
    // Gives the first talent with a level, which is the winner only when a single draw has been
    // made on an empty profile; -1 means that nothing was granted.
    int winner() {
        for (int i = 0; i < Talents::Count; ++i)
            if (get(std::string(Talents::table()[static_cast<std::size_t>(i)].levelKey.name())) > 0) return i;
        return -1;
    }
};

TEST_F(TalentsTest, DrawsCostTheirPriceAndRaiseIt) {
    struct Case {
        const char* name;
        bool diamonds;
        int coins, balance; // the balance of the draw's currency
        bool drawn;
        int left, priceAfter;
    };
    // The first draw costs 2000 coins or 250 diamonds and doubles that price: 2500 coins leave 500
    // and the next draw costs 4000. A balance equal to the price is enough, and one below it
    // changes neither balance nor price.
    const Case cases[] = {
        {"first coin draw", false, 0, 2500, true, 500, 4000},
        {"coins exactly the price", false, 0, 2000, true, 0, 4000},
        {"one coin short", false, 0, 1999, false, 1999, 2000},
        {"first diamond draw", true, 0, 300, true, 50, 500},
        {"diamonds exactly the price", true, 0, 250, true, 0, 500},
        {"one diamond short", true, 0, 249, false, 249, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the prices and levels of the case before, so that each case starts at the first
        // price.
        store.deleteAll();
        const char* balanceKey = c.diamonds ? "Diamonds" : "Coins";
        store.setInt(balanceKey, c.balance);
        Talents& t = open();
        EXPECT_EQ(t.PriceCoin->text(), "2000");
        c.diamonds ? t.BuyDiamonds() : t.BuyCoins();
        EXPECT_EQ(get(balanceKey), c.left);
        EXPECT_EQ(get(c.diamonds ? "TPD" : "TPC"), c.priceAfter);
        // Read before finishDraw(), because the payment is immediate while the level is still to
        // come.
        EXPECT_EQ(t.drawing(), c.drawn);
        finishDraw();
        EXPECT_EQ(totalLevels(), c.drawn ? 1 : 0);
        EXPECT_FALSE(t.drawing());
    }
}

TEST_F(TalentsTest, TheLotteryLocksTheButtonsThenGrantsTheWinnersLevelAndBonus) {
    set({{"Coins", 2000}});
    Talents& t = open();
    t.BuyCoins();
    EXPECT_FALSE(t.ButtonBack->interactable);
    EXPECT_FALSE(t.ButtonCoins->interactable);
    EXPECT_FALSE(t.ButtonDiamonds->interactable);
    run(3);
    EXPECT_EQ(totalLevels(), 0) << "the level comes at the end of the draw";
    finishDraw();
    EXPECT_TRUE(t.ButtonBack->interactable && t.ButtonCoins->interactable && t.ButtonDiamonds->interactable);
    const int w = winner();
    ASSERT_GE(w, 0);
    const Talents::Talent& won = Talents::table()[static_cast<std::size_t>(w)];
    // The bonus key is either a float or an integer key, and the stored value has to be read with
    // the matching type. One level of an integer bonus is perLevel cut to a whole number.
    if (const auto* key = std::get_if<profile::FloatKey>(&won.bonusKey))
        EXPECT_FLOAT_EQ(profile::get(store, *key), 0.0005f);
    else
        EXPECT_EQ(profile::get(store, std::get<profile::IntKey>(won.bonusKey)),
                  static_cast<int>(won.perLevel));
    for (int i = 0; i < Talents::Count; ++i) {
        SCOPED_TRACE(i);
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(t.Lock[k]->activeSelf(), i != w) << "a talent at level 0 keeps its lock cover";
        EXPECT_EQ(t.Name[k]->activeSelf(), i == w);
        EXPECT_FALSE(t.Pick[k]->activeSelf());
    }
    EXPECT_EQ(t.Level[static_cast<std::size_t>(w)]->text(), "Lv. 1");
}

TEST_F(TalentsTest, LevelsFromTheProfileShowOnTheTiles) {
    set({{"Alvl", 3}, {"MRlvl", 1}});
    Talents& t = open();
    // The key Alvl belongs to tile 3 and MRlvl to tile 6, so this also pins the order of the
    // table. Tile 0 has no level and stays locked.
    EXPECT_EQ(t.lv[3], 3);
    EXPECT_EQ(t.Level[3]->text(), "Lv. 3");
    EXPECT_FALSE(t.Lock[3]->activeSelf());
    EXPECT_EQ(t.Level[6]->text(), "Lv. 1");
    EXPECT_TRUE(t.Lock[0]->activeSelf());
}

// A paid draw always lands, even when the panel is closed or the scene left before the lottery ends.
TEST_F(TalentsTest, ADrawCutShortIsStillGranted) {
    set({{"Coins", 4000}});
    Talents& t = open();
    t.BuyCoins();
    run(2);
    // No frame runs between this and the next check, so the level must be granted while the panel
    // is being disabled.
    root->setActive(false);
    EXPECT_EQ(totalLevels(), 1);
    EXPECT_TRUE(t.ButtonCoins->interactable);
    root->setActive(true);
    t.BuyCoins(); // 4000 - 2000 leaves 2000, not enough for the second draw at 4000
    EXPECT_EQ(get("Coins"), 2000);
    // No draw is running now, as the second was refused, so destroying the panel must not grant
    // the first one again.
    engine.destroy(*root);
    run();
    EXPECT_EQ(totalLevels(), 1);
}

// Every talent is equally likely: over many seeded draws each wins about a seventh of them.
TEST_F(TalentsTest, WinnersAreSpreadEvenlyOverTheSevenTalents) {
    // The fixed seed gives the same draws on every run, so the statistical check below cannot fail
    // by chance now and then.
    engine.random().seed(11);
    constexpr int Draws = 7000;
    set({{"Coins", 1'000'000'000}});
    Talents& t = open();
    for (int i = 0; i < Draws; ++i) {
        t.BuyCoins();
        root->setActive(false); // grants at once
        root->setActive(true);
        // Each purchase raises the price, so it is put back to 1 to keep the coins from running
        // out before the 7000 draws are done.
        store.setInt("TPC", 1);
    }
    std::array<int, Talents::Count> wins{};
    double chi2 = 0.0;
    for (int i = 0; i < Talents::Count; ++i) {
        wins[static_cast<std::size_t>(i)] =
            get(std::string(Talents::table()[static_cast<std::size_t>(i)].levelKey.name()));
        // Each talent is expected to win 7000 / 7 = 1000 times. One with 1030 wins adds 30 * 30 /
        // 1000 = 0.9 to the sum.
        const double d = wins[static_cast<std::size_t>(i)] - Draws / 7.0;
        chi2 += d * d / (Draws / 7.0);
    }
    int sum = 0;
    for (int w : wins) sum += w;
    // A refused or lost draw would make the sum smaller, and one granted twice would make it
    // larger.
    EXPECT_EQ(sum, Draws);
    // 6 degrees of freedom: 22.46 is the 0.1 % tail.
    EXPECT_LT(chi2, 22.46);
    // Bonuses add up level by level. The tolerance of 0.0001 absorbs float rounding but is a fifth
    // of one level's 0.0005, so a single missing level would still show.
    EXPECT_NEAR(store.getFloat("qAttackSpeed"), 0.0005f * static_cast<float>(wins[0]), 1e-4f);
    EXPECT_EQ(get("qArmor"), 20 * wins[3]);
    EXPECT_EQ(get("qMaxRockets"), 2 * wins[6]);
}

} // namespace
