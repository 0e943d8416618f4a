#include "progression/SkillsetSelect.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "progression/PriceLabel.h"
#include "progression/ShowOnly.h"
#include "progression/SkillSets.h"

#include <algorithm>
#include <string>

namespace keys = profile::keys;
using progression::SkillSets;
using progression::SkillTiers;

namespace {
enum Tier { Regular, Legendary, Epic };
} // namespace

void SkillsetSelect::reflect(engine::Reflector& r) {
    r.field("Tick0", Tick0);
    r.field("Tick1", Tick1);
    r.field("Tick2", Tick2);
    r.field("Tick3", Tick3);
    r.field("Tick4", Tick4);
    r.field("Tick5", Tick5);
    r.field("Tick6", Tick6);
    r.field("Tick7", Tick7);
    r.field("Tick8", Tick8);
    r.field("BuyRegular", BuyRegular);
    r.field("BuyLegendary", BuyLegendary);
    r.field("BuyEpic", BuyEpic);
    r.field("Locked1", Locked1);
    r.field("Locked2", Locked2);
    r.field("Locked3", Locked3);
    r.field("Locked4", Locked4);
    r.field("Locked5", Locked5);
    r.field("Locked6", Locked6);
    r.field("Locked7", Locked7);
    r.field("Locked8", Locked8);
    r.field("priceCregular", priceCregular);
    r.field("priceClegendary", priceClegendary);
    r.field("priceCepic", priceCepic);
    r.field("priceDregular", priceDregular);
    r.field("priceDlegendary", priceDlegendary);
    r.field("priceDepic", priceDepic);
    r.field("Boost", Boost);
    r.field("Armor", Armor);
    r.field("Attack", Attack);
    r.state("regulardone", regulardone);
    r.state("epicdone", epicdone);
    r.state("legendarydone", legendarydone);
    r.method("Skill0", &SkillsetSelect::Skill0);
    r.method("Skill1", &SkillsetSelect::Skill1);
    r.method("Skill2", &SkillsetSelect::Skill2);
    r.method("Skill3", &SkillsetSelect::Skill3);
    r.method("Skill4", &SkillsetSelect::Skill4);
    r.method("Skill5", &SkillsetSelect::Skill5);
    r.method("Skill6", &SkillsetSelect::Skill6);
    r.method("Skill7", &SkillsetSelect::Skill7);
    r.method("Skill8", &SkillsetSelect::Skill8);
    r.method("CoinraiseSkillR", &SkillsetSelect::CoinraiseSkillR);
    r.method("DiamondsraiseSkillR", &SkillsetSelect::DiamondsraiseSkillR);
    r.method("CoinraiseSkillL", &SkillsetSelect::CoinraiseSkillL);
    r.method("DiamondsraiseSkillL", &SkillsetSelect::DiamondsraiseSkillL);
    r.method("CoinraiseSkillE", &SkillsetSelect::CoinraiseSkillE);
    r.method("DiamondsraiseSkillE", &SkillsetSelect::DiamondsraiseSkillE);
    r.method("Unlock", &SkillsetSelect::Unlock);
    r.method("Prices", &SkillsetSelect::Prices);
    r.method("Tick", &SkillsetSelect::Tick);
    r.method("UnlockImage", &SkillsetSelect::UnlockImage);
}

void SkillsetSelect::start() {
    engine::PrefStore& s = profile::store(engine());
    if (s.getInt(keys::skillset) == 0) s.setInt(keys::boost11, SkillSets[0].boost);
    for (const auto& t : SkillTiers) {
        profile::initialised(s, t.coinPriceKey, t.coinStart);
        profile::initialised(s, t.diamondPriceKey, t.diamondStart);
    }
}

void SkillsetSelect::update() {
    Unlock();
    Prices();
    Tick();
    UnlockImage();
    const engine::PrefStore& s = profile::store(engine());
    const int regular = s.getInt(keys::Regular), legendary = s.getInt(keys::Legendary);
    const int epic = s.getInt(keys::Epic);
    if (regular > 1) {
        if (engine::SceneObject* b = BuyRegular.get()) b->setActive(false);
        regulardone = true;
    }
    if (engine::SceneObject* b = BuyLegendary.get()) b->setActive(legendary <= 2 && regulardone);
    if (legendary > 2) legendarydone = true;
    if (engine::SceneObject* b = BuyEpic.get()) b->setActive(epic <= 2 && legendarydone);
    if (engine::Text* t = Boost.get()) t->setText(std::to_string(s.getInt(keys::boost11)));
    if (engine::Text* t = Armor.get()) t->setText(std::to_string(s.getInt(keys::armor11)));
    if (engine::Text* t = Attack.get()) t->setText(std::to_string(s.getInt(keys::attack11)));
}

// Every set the tier counts have reached is unlocked. (Writing only the flag of the current count would
// lose a set when two purchases land between two refreshes.)
void SkillsetSelect::Unlock() {
    engine::PrefStore& s = profile::store(engine());
    for (const auto& t : SkillTiers) {
        const int count = std::min(s.getInt(t.countKey), t.maxPurchases);
        for (int i = 0; i < count; ++i) s.setInt(keys::skillSetUnlocked(t.firstSet + i), 1);
    }
}

void SkillsetSelect::Prices() {
    const engine::PrefStore& s = profile::store(engine());
    const int coins = s.getInt(keys::Coins), diamonds = s.getInt(keys::Diamonds);
    engine::Text* coinLabels[3] = {priceCregular.get(), priceClegendary.get(), priceCepic.get()};
    engine::Text* diamondLabels[3] = {priceDregular.get(), priceDlegendary.get(), priceDepic.get()};
    for (int i = 0; i < 3; ++i) {
        progression::showPrice(coinLabels[i], s.getInt(SkillTiers[i].coinPriceKey), coins);
        progression::showPrice(diamondLabels[i], s.getInt(SkillTiers[i].diamondPriceKey), diamonds);
    }
}

void SkillsetSelect::Tick() {
    const int set = profile::store(engine()).getInt(keys::skillset);
    progression::showOnly({Tick0.get(), Tick1.get(), Tick2.get(), Tick3.get(), Tick4.get(), Tick5.get(),
                           Tick6.get(), Tick7.get(), Tick8.get()},
                          set);
}

void SkillsetSelect::UnlockImage() {
    const engine::PrefStore& s = profile::store(engine());
    engine::SceneObject* covers[8] = {Locked1.get(), Locked2.get(), Locked3.get(), Locked4.get(),
                                      Locked5.get(), Locked6.get(), Locked7.get(), Locked8.get()};
    for (int i = 0; i < 8; ++i)
        if (covers[i] && s.getInt(keys::skillSetUnlocked(i + 1)) == 1) covers[i]->setActive(false);
}

void SkillsetSelect::equip(int set) {
    engine::PrefStore& s = profile::store(engine());
    if (set != 0 && s.getInt(keys::skillSetUnlocked(set)) != 1) return;
    const auto& b = SkillSets[static_cast<std::size_t>(set)];
    engine::PrefStore::Transaction tx(s); // the set and its three bonuses, together
    s.setInt(keys::skillset, set);
    s.setInt(keys::boost11, b.boost);
    s.setInt(keys::armor11, b.armor);
    s.setInt(keys::attack11, b.attack);
}

void SkillsetSelect::Skill0() { equip(0); }
void SkillsetSelect::Skill1() { equip(1); }
void SkillsetSelect::Skill2() { equip(2); }
void SkillsetSelect::Skill3() { equip(3); }
void SkillsetSelect::Skill4() { equip(4); }
void SkillsetSelect::Skill5() { equip(5); }
void SkillsetSelect::Skill6() { equip(6); }
void SkillsetSelect::Skill7() { equip(7); }
void SkillsetSelect::Skill8() { equip(8); }

bool SkillsetSelect::buyTier(int tier, bool diamonds) {
    const auto& t = SkillTiers[static_cast<std::size_t>(tier)];
    engine::PrefStore& s = profile::store(engine());
    engine::PrefStore::Transaction tx(s); // what is paid and what it buys are saved together
    const int count = s.getInt(t.countKey);
    if (count >= t.maxPurchases) return false;
    const std::string_view priceKey = diamonds ? t.diamondPriceKey : t.coinPriceKey;
    const int price = s.getInt(priceKey);
    if (!profile::spend(s, diamonds ? keys::Diamonds : keys::Coins, price)) return false;
    s.setInt(t.countKey, count + 1);
    s.setInt(priceKey, profile::saturated(std::int64_t{price} * 2));
    return true;
}

void SkillsetSelect::CoinraiseSkillR() { buyTier(Regular, false); }
void SkillsetSelect::DiamondsraiseSkillR() { buyTier(Regular, true); }
void SkillsetSelect::CoinraiseSkillL() { buyTier(Legendary, false); }
void SkillsetSelect::DiamondsraiseSkillL() { buyTier(Legendary, true); }
void SkillsetSelect::CoinraiseSkillE() { buyTier(Epic, false); }
void SkillsetSelect::DiamondsraiseSkillE() { buyTier(Epic, true); }
