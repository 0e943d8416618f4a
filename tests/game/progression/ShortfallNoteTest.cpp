/*
 * Checks how the upgrade shop answers a press on an armour price that the player cannot pay: the
 * label shakes sideways and a note names the missing currency. The tests set the balances in the
 * profile, call the shop's raise methods as a button would, and then run frames to see the shake
 * end first and the note later. A refusal for another reason, or a purchase that succeeds, must
 * leave the label without a note.
 */
#include "progression/ShortfallNote.h"
#include "game/MenuTestSupport.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "progression/Upgrades.h"

#include <cmath>

namespace {

// The upgrade shop with its two armour prices laid out, as the hangar has them.
class ShortfallNoteTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        shop = &make("Upgrades").addComponent<Upgrades>();
        coinPrice = price("PriceCoin1", {-60.0f, 40.0f});
        diamondPrice = price("PriceDiamonds1", {60.0f, 40.0f});
        shop->PriceCoin1 = coinPrice;
        shop->PriceDiamonds1 = diamondPrice;
        run();
    }
    engine::Text* price(const char* name, engine::Vector2 at) {
        engine::SceneObject& o = make(name);
        auto& rect = o.addComponent<engine::UiRect>();
        rect.position = at;
        return &o.addComponent<engine::Text>();
    }
    static engine::Vector2 at(engine::Text* label) {
        return label->object().getComponent<engine::UiRect>()->position;
    }
    // Null until a press has been refused for lack of money, since the fixture never adds the
    // component itself.
    static progression::ShortfallNote* note(engine::Text* label) {
        return label->object().getComponent<progression::ShortfallNote>();
    }

    Upgrades* shop = nullptr;
    engine::Text *coinPrice = nullptr, *diamondPrice = nullptr;
};

TEST_F(ShortfallNoteTest, APriceOutOfReachShakesAndSaysWhichCurrencyIsShort) {
    set({{"Coins", 150}, {"Diamonds", 10}});
    shop->raiseHPcoin();
    EXPECT_EQ(get("Coins"), 150) << "nothing is bought";
    ASSERT_NE(note(coinPrice), nullptr);
    EXPECT_EQ(note(diamondPrice), nullptr) << "only the pressed price answers";
    EXPECT_TRUE(note(coinPrice)->noteVisible());
    EXPECT_EQ(note(coinPrice)->noteText(), "Not enough coins");
    float farthest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        run();
        // The offset is measured from the label's place at x = -60 in every frame and the largest
        // is kept, because a single sample could fall where the shake crosses its centre.
        farthest = std::fmax(farthest, std::fabs(at(coinPrice).x + 60.0f));
        EXPECT_EQ(at(coinPrice).y, 40.0f);
    }
    EXPECT_GT(farthest, 2.0f) << "the price moves sideways";
    run(30); // past the shake
    EXPECT_EQ(at(coinPrice).x, -60.0f) << "and comes back to where it was";
    EXPECT_TRUE(note(coinPrice)->noteVisible());
    run(60); // past the note
    EXPECT_FALSE(note(coinPrice)->noteVisible());

    shop->raiseHPdiamonds();
    ASSERT_NE(note(diamondPrice), nullptr);
    EXPECT_EQ(note(diamondPrice)->noteText(), "Not enough diamonds");
}

TEST_F(ShortfallNoteTest, PressingAgainWhileItShakesKeepsThePricesPlace) {
    set({{"Coins", 0}});
    shop->raiseHPcoin();
    run(5);
    // After 5 frames the label may be away from its place. If the second press took that position
    // as the one to return to, the price would end up beside x = -60.
    shop->raiseHPcoin();
    run(60);
    EXPECT_EQ(at(coinPrice).x, -60.0f);
    EXPECT_EQ(coinPrice->object().transform().children().size(), 1u) << "one note, made once";
}

TEST_F(ShortfallNoteTest, APurchaseOrAFullUpgradeShowsNoNote) {
    set({{"Coins", 200}, {"LevelArmor", 60}, {"Diamonds", 0}});
    // The 200 coins would pay for a first level, as the purchase below shows, so only the cap can
    // be the reason here.
    shop->raiseHPcoin(); // at its cap: refused for another reason than money
    EXPECT_EQ(note(coinPrice), nullptr);
    set({{"LevelArmor", 0}});
    shop->raiseHPcoin();
    EXPECT_EQ(get("Coins"), 0);
    EXPECT_EQ(note(coinPrice), nullptr);
}

} // namespace
