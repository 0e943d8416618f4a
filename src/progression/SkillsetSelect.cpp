/*
 * Sells the three tiers of rocket sets and equips one of the sets they unlock. The profile holds
 * the state: a purchase in buyTier only pays, raises the tier's count and raises the price, and
 * the next update turns the counts into unlock flags, prices, ticks and covers. Equipping reads
 * those flags and copies the set's bonuses into the profile. Because the panel is redrawn from the
 * profile on each update, the button handlers need no display code beyond the feedback for a
 * refused price.
 */
#include "progression/SkillsetSelect.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "progression/PriceLabel.h"
#include "progression/ProgressionMessages.h"
#include "progression/ShortfallNote.h"
#include "progression/ShowOnly.h"
#include "progression/SkillSets.h"

#include <algorithm>
#include <string>

namespace keys = profile::keys;
using progression::SkillSets;
using progression::SkillTiers;

namespace {
// The values index SkillTiers and the label rows in buyTier, so the order must stay the same in
// all three places.
enum Tier { Regular, Legendary, Epic };
} // namespace

void SkillsetSelect::reflect(engine::Reflector& r) {
    r.field("Tick0", Tick0).help("Marks skill set 0 as equipped");
    r.field("Tick1", Tick1).help("Marks skill set 1 as equipped");
    r.field("Tick2", Tick2).help("Marks skill set 2 as equipped");
    r.field("Tick3", Tick3).help("Marks skill set 3 as equipped");
    r.field("Tick4", Tick4).help("Marks skill set 4 as equipped");
    r.field("Tick5", Tick5).help("Marks skill set 5 as equipped");
    r.field("Tick6", Tick6).help("Marks skill set 6 as equipped");
    r.field("Tick7", Tick7).help("Marks skill set 7 as equipped");
    r.field("Tick8", Tick8).help("Marks skill set 8 as equipped");
    r.field("BuyRegular", BuyRegular).help("Buys the next regular set; hidden once all are bought");
    r.field("BuyLegendary", BuyLegendary)
        .help("Buys the next legendary set; shown once the regular ones are bought");
    r.field("BuyEpic", BuyEpic).help("Buys the next epic set; shown once the legendary ones are bought");
    r.field("Locked1", Locked1).help("Covers skill set 1 until it is bought");
    r.field("Locked2", Locked2).help("Covers skill set 2 until it is bought");
    r.field("Locked3", Locked3).help("Covers skill set 3 until it is bought");
    r.field("Locked4", Locked4).help("Covers skill set 4 until it is bought");
    r.field("Locked5", Locked5).help("Covers skill set 5 until it is bought");
    r.field("Locked6", Locked6).help("Covers skill set 6 until it is bought");
    r.field("Locked7", Locked7).help("Covers skill set 7 until it is bought");
    r.field("Locked8", Locked8).help("Covers skill set 8 until it is bought");
    r.field("priceCregular", priceCregular).help("Shows the coin price of the next regular set");
    r.field("priceClegendary", priceClegendary).help("Shows the coin price of the next legendary set");
    r.field("priceCepic", priceCepic).help("Shows the coin price of the next epic set");
    r.field("priceDregular", priceDregular).help("Shows the diamond price of the next regular set");
    r.field("priceDlegendary", priceDlegendary).help("Shows the diamond price of the next legendary set");
    r.field("priceDepic", priceDepic).help("Shows the diamond price of the next epic set");
    r.field("Boost", Boost).help("Shows the equipped set's boost bonus");
    r.field("Armor", Armor).help("Shows the equipped set's armour bonus");
    r.field("Attack", Attack).help("Shows the equipped set's attack bonus");
    r.state("regulardone", regulardone).help("All regular sets are bought");
    r.state("epicdone", epicdone).help("All epic sets are bought");
    r.state("legendarydone", legendarydone).help("All legendary sets are bought");
    r.method(msgs::Skill0, &SkillsetSelect::Skill0);
    r.method(msgs::Skill1, &SkillsetSelect::Skill1);
    r.method(msgs::Skill2, &SkillsetSelect::Skill2);
    r.method(msgs::Skill3, &SkillsetSelect::Skill3);
    r.method(msgs::Skill4, &SkillsetSelect::Skill4);
    r.method(msgs::Skill5, &SkillsetSelect::Skill5);
    r.method(msgs::Skill6, &SkillsetSelect::Skill6);
    r.method(msgs::Skill7, &SkillsetSelect::Skill7);
    r.method(msgs::Skill8, &SkillsetSelect::Skill8);
    r.method(msgs::CoinraiseSkillR, &SkillsetSelect::CoinraiseSkillR);
    r.method(msgs::DiamondsraiseSkillR, &SkillsetSelect::DiamondsraiseSkillR);
    r.method(msgs::CoinraiseSkillL, &SkillsetSelect::CoinraiseSkillL);
    r.method(msgs::DiamondsraiseSkillL, &SkillsetSelect::DiamondsraiseSkillL);
    r.method(msgs::CoinraiseSkillE, &SkillsetSelect::CoinraiseSkillE);
    r.method(msgs::DiamondsraiseSkillE, &SkillsetSelect::DiamondsraiseSkillE);
    // The message's text is "Unlock", shared with Talents, which binds it to its own Unlock.
    r.method(msgs::RefreshUnlocks, &SkillsetSelect::Unlock);
    r.method(msgs::Prices, &SkillsetSelect::Prices);
    r.method(msgs::Tick, &SkillsetSelect::Tick);
    r.method(msgs::UnlockImage, &SkillsetSelect::UnlockImage);
}

void SkillsetSelect::start() {
    engine::PrefStore& s = profile::store(engine());
    // Set 0 can be the current set without equip having run, so its boost of 10 is written here.
    // Its armor and attack are 0 in the table.
    if (profile::get(s, keys::skillset) == 0) profile::set(s, keys::boost11, SkillSets[0].boost);
    // Both price keys of each tier get their starting amounts here, since Prices and buyTier read
    // them without a fallback of their own.
    for (const auto& t : SkillTiers) {
        profile::initialised(s, t.coinPriceKey, t.coinStart);
        profile::initialised(s, t.diamondPriceKey, t.diamondStart);
    }
}

// Unlock runs before UnlockImage, so a cover goes away in the same update that turns a new
// purchase into an unlock flag.
void SkillsetSelect::update() {
    Unlock();
    Prices();
    Tick();
    UnlockImage();
    const engine::PrefStore& s = profile::store(engine());
    const int regular = profile::get(s, keys::Regular), legendary = profile::get(s, keys::Legendary);
    const int epic = profile::get(s, keys::Epic);
    // The literal limits here and below repeat maxPurchases in SkillTiers: more than 1 means both
    // regular sets, more than 2 means all three of a later tier. Change them together with the
    // table.
    if (regular > 1) {
        if (engine::SceneObject* b = BuyRegular.get()) b->setActive(false);
        regulardone = true;
    }
    // The flag was brought up to date just above, so the legendary button can appear in the same
    // update that hides the regular one. The epic button follows legendarydone in the same way.
    if (engine::SceneObject* b = BuyLegendary.get()) b->setActive(legendary <= 2 && regulardone);
    if (legendary > 2) legendarydone = true;
    if (engine::SceneObject* b = BuyEpic.get()) b->setActive(epic <= 2 && legendarydone);
    if (engine::Text* t = Boost.get()) t->setText(std::to_string(profile::get(s, keys::boost11)));
    if (engine::Text* t = Armor.get()) t->setText(std::to_string(profile::get(s, keys::armor11)));
    if (engine::Text* t = Attack.get()) t->setText(std::to_string(profile::get(s, keys::attack11)));
}

// Every set the tier counts have reached is unlocked. (Writing only the flag of the current count would
// lose a set when two purchases land between two refreshes.)
void SkillsetSelect::Unlock() {
    engine::PrefStore& s = profile::store(engine());
    for (const auto& t : SkillTiers) {
        // The cap keeps a count above the limit from running into the next tier's sets. A
        // legendary count of 2 starts at set 3 and unlocks sets 3 and 4; the flags are simply
        // written again on later updates.
        const int count = std::min(profile::get(s, t.countKey), t.maxPurchases);
        for (int i = 0; i < count; ++i) profile::set(s, keys::skillSetUnlocked(t.firstSet + i), 1);
    }
}

void SkillsetSelect::Prices() {
    const engine::PrefStore& s = profile::store(engine());
    const int coins = profile::balance(s, keys::Coins), diamonds = profile::balance(s, keys::Diamonds);
    // Both arrays follow the order of SkillTiers, because one index picks the label and the price
    // key. The price shown is therefore the one buyTier will charge.
    engine::Text* coinLabels[3] = {priceCregular.get(), priceClegendary.get(), priceCepic.get()};
    engine::Text* diamondLabels[3] = {priceDregular.get(), priceDlegendary.get(), priceDepic.get()};
    for (int i = 0; i < 3; ++i) {
        progression::showPrice(coinLabels[i], profile::get(s, SkillTiers[i].coinPriceKey), coins);
        progression::showPrice(diamondLabels[i], profile::get(s, SkillTiers[i].diamondPriceKey), diamonds);
    }
}

void SkillsetSelect::Tick() {
    const int set = profile::get(profile::store(engine()), keys::skillset);
    // The position in the list is the set number, so exactly the equipped set's tick shows; a null
    // tick is skipped.
    progression::showOnly({Tick0.get(), Tick1.get(), Tick2.get(), Tick3.get(), Tick4.get(), Tick5.get(),
                           Tick6.get(), Tick7.get(), Tick8.get()},
                          set);
}

void SkillsetSelect::UnlockImage() {
    const engine::PrefStore& s = profile::store(engine());
    // Set 0 has no cover, so index i stands for set i + 1. Covers are only switched off here; one
    // that should show before the purchase has to be active in the scene already.
    engine::SceneObject* covers[8] = {Locked1.get(), Locked2.get(), Locked3.get(), Locked4.get(),
                                      Locked5.get(), Locked6.get(), Locked7.get(), Locked8.get()};
    for (int i = 0; i < 8; ++i)
        if (covers[i] && profile::get(s, keys::skillSetUnlocked(i + 1)) == 1) covers[i]->setActive(false);
}

// Expects a set from 0 to 8, as the table is indexed without a check. A locked set is ignored
// without feedback, and set 0 needs no flag. A set just bought can be equipped once Unlock has
// written its flag.
void SkillsetSelect::equip(int set) {
    engine::PrefStore& s = profile::store(engine());
    if (set != 0 && profile::get(s, keys::skillSetUnlocked(set)) != 1) return;
    const auto& b = SkillSets[static_cast<std::size_t>(set)];
    engine::PrefStore::Transaction tx(s); // the set and its three bonuses, together
    profile::set(s, keys::skillset, set);
    // All three bonuses are written, zeros included, so nothing of the previous set remains:
    // equip(4) stores boost 0, armor 100, attack 0.
    profile::set(s, keys::boost11, b.boost);
    profile::set(s, keys::armor11, b.armor);
    profile::set(s, keys::attack11, b.attack);
}

// The bound methods take no argument, so each set has a handler that supplies its number.
void SkillsetSelect::Skill0() { equip(0); }
void SkillsetSelect::Skill1() { equip(1); }
void SkillsetSelect::Skill2() { equip(2); }
void SkillsetSelect::Skill3() { equip(3); }
void SkillsetSelect::Skill4() { equip(4); }
void SkillsetSelect::Skill5() { equip(5); }
void SkillsetSelect::Skill6() { equip(6); }
void SkillsetSelect::Skill7() { equip(7); }
void SkillsetSelect::Skill8() { equip(8); }

// Buys the tier's next set with the chosen currency and returns whether it was bought. The two
// prices of a tier rise separately but share one count: a first regular set for 5000 coins makes
// the coin price 10000 and leaves the diamond price at 250, and a second one for those 250
// diamonds fills the tier.
bool SkillsetSelect::buyTier(int tier, bool diamonds) {
    const auto& t = SkillTiers[static_cast<std::size_t>(tier)];
    engine::PrefStore& s = profile::store(engine());
    engine::PrefStore::Transaction tx(s); // what is paid and what it buys are saved together
    const int count = profile::get(s, t.countKey);
    // A full tier is turned away before any payment, and without the shake and note of a refused
    // price.
    if (count >= t.maxPurchases) return false;
    const profile::IntKey priceKey = diamonds ? t.diamondPriceKey : t.coinPriceKey;
    const int price = profile::get(s, priceKey);
    const profile::BalanceKey currency = diamonds ? keys::Diamonds : keys::Coins;
    if (!profile::trySpend(s, currency, price)) {
        // Rows are tiers and columns are coins, then diamonds, so the feedback lands on the very
        // price that was pressed.
        const engine::Ref<engine::Text>* labels[3][2] = {{&priceCregular, &priceDregular},
                                                         {&priceClegendary, &priceDlegendary},
                                                         {&priceCepic, &priceDepic}};
        if (tier >= 0 && tier < 3) progression::refusePrice(labels[tier][diamonds ? 1 : 0]->get(), currency);
        return false;
    }
    profile::set(s, t.countKey, profile::plus(count, 1));
    // Uses the price read before the payment and touches only the key of the currency paid.
    profile::set(s, priceKey, profile::times(price, 2));
    return true;
}

// The result can be dropped: a refused price is reported on its label, and a purchase appears with
// the next update.
void SkillsetSelect::CoinraiseSkillR() { buyTier(Regular, false); }
void SkillsetSelect::DiamondsraiseSkillR() { buyTier(Regular, true); }
void SkillsetSelect::CoinraiseSkillL() { buyTier(Legendary, false); }
void SkillsetSelect::DiamondsraiseSkillL() { buyTier(Legendary, true); }
void SkillsetSelect::CoinraiseSkillE() { buyTier(Epic, false); }
void SkillsetSelect::DiamondsraiseSkillE() { buyTier(Epic, true); }
