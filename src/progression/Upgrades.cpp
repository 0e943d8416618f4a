/*
 * Sells upgrades against the balances in the profile store and keeps the shop panel in step with
 * that store. A message arrives in one of the raise methods, which packs the keys, step and label
 * for its upgrade and currency into a Purchase and hands it to buy(). A successful purchase writes
 * to the store and leaves the panel's numbers alone; update() reads the store back each frame and
 * refreshes numbers, prices, cap badges and the highlighted upgrade. Starting prices have to be in
 * place before buy() or update() reads them, which the two start-up hooks see to.
 */
#include "progression/Upgrades.h"

#include "progression/ShortfallNote.h"

#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "progression/PriceLabel.h"
#include "progression/ProgressionMessages.h"
#include "progression/ShortfallNote.h"
#include "progression/ShowOnly.h"

#include <string>

namespace keys = profile::keys;

namespace {

// Bonus gained per level, whichever currency paid: 60 levels of armour come to 60 * 15 = 900, of
// boost to 120 and of control to 60.
constexpr int ArmorStep = 15;
constexpr int BoostStep = 2;
constexpr int ControlStep = 1;
// What the panel adds to the bonuses it shows; the flight model uses its own base values.
constexpr int ArmorShown = 100;
constexpr int BoostShown = 70;
constexpr int ControlShown = 3;

// An unbound label is skipped, so a panel may leave some of them out.
void setText(engine::Text* label, int value) {
    if (label) label->setText(std::to_string(value));
}

} // namespace

void Upgrades::reflect(engine::Reflector& r) {
    r.field("LevelArmor", LevelArmor).help("Shows the armour level");
    r.field("LevelBoost", LevelBoost).help("Shows the boost level");
    r.field("LevelControl", LevelControl).help("Shows the control level");
    r.field("PriceCoin1", PriceCoin1).help("Shows the coin price (armour)");
    r.field("PriceCoin2", PriceCoin2).help("Shows the coin price (boost)");
    r.field("PriceCoin3", PriceCoin3).help("Shows the coin price (control)");
    r.field("PriceDiamonds1", PriceDiamonds1).help("Shows the diamond price (armour)");
    r.field("PriceDiamonds2", PriceDiamonds2).help("Shows the diamond price (boost)");
    r.field("PriceDiamonds3", PriceDiamonds3).help("Shows the diamond price (control)");
    r.field("Raise1", Raise1).help("Shown while the first upgrade is chosen");
    r.field("Raise2", Raise2).help("Shown while the second upgrade is chosen");
    r.field("Raise3", Raise3).help("Shown while the third upgrade is chosen");
    r.field("UpgradeSound", UpgradeSound).help("Played on a purchase");
    r.field("MaxArmor", MaxArmor).help("Shown over the armour buttons once it reached the cap");
    r.field("MaxBoost", MaxBoost).help("Shown over the boost buttons once it reached the cap");
    r.field("MaxControl", MaxControl).help("Shown over the control buttons once it reached the cap");
    r.method(msgs::raiseHPcoin, &Upgrades::raiseHPcoin);
    r.method(msgs::raiseHPdiamonds, &Upgrades::raiseHPdiamonds);
    r.method(msgs::raiseBoostcoin, &Upgrades::raiseBoostcoin);
    r.method(msgs::raiseBoostdiamonds, &Upgrades::raiseBoostdiamonds);
    r.method(msgs::raiseControlcoin, &Upgrades::raiseControlcoin);
    r.method(msgs::raiseControldiamonds, &Upgrades::raiseControldiamonds);
}

// Both awake() and start() come through here, so a second call must not put a raised price back to
// its starting value.
void Upgrades::initialisePrices() {
    engine::PrefStore& s = profile::store(engine());
    profile::initialised(s, keys::PriceCoin, StartPriceCoin);
    profile::initialised(s, keys::PriceDiamonds, StartPriceDiamonds);
}

void Upgrades::awake() { initialisePrices(); }
void Upgrades::start() { initialisePrices(); }

// The order is cap, payment, gains: a refusal at either of the first two leaves before bonus,
// level or price is touched. For a first armour purchase with coins, 200 is paid, HP grows by 15,
// the level goes from 0 to 1 and the coin price becomes 200 + 150 = 350, which is then the price
// of boost and control too.
bool Upgrades::buy(const Purchase& p) {
    engine::PrefStore& s = profile::store(engine());
    engine::PrefStore::Transaction tx(s); // what is paid and what it buys are saved together
    // Testing with >= also stops a stored level that is already above 60.
    if (profile::get(s, p.levelKey) >= MaxLevel) return false;
    const int price = profile::get(s, p.priceKey);
    if (!profile::trySpend(s, p.balanceKey, price)) {
        progression::refusePrice(p.priceLabel, p.balanceKey);
        return false;
    }
    profile::add(s, p.bonusKey, p.step);
    profile::add(s, p.levelKey, 1);
    profile::set(s, p.priceKey, profile::plus(price, p.priceIncrease));
    // Moves the highlight through 0, 1, 2 and back to 0 with each purchase, whichever upgrade was
    // bought; a stored value outside that range also goes to 0.
    const int ord = profile::get(s, keys::ord);
    profile::set(s, keys::ord, ord == 0 || ord == 1 ? ord + 1 : 0);
    if (engine::SoundSource* sound = UpgradeSound.get()) sound->play();
    return true;
}

// The braces fill Purchase by position, and levelKey, bonusKey and priceKey share one type, so
// swapping them would still compile.
void Upgrades::raiseHPcoin() {
    buy({keys::LevelArmor, keys::HP, ArmorStep, keys::Coins, keys::PriceCoin, CoinPriceStep,
         PriceCoin1.get()});
}
// Raises the same level as the coin version, so the cap counts purchases in both currencies
// together.
void Upgrades::raiseHPdiamonds() {
    buy({keys::LevelArmor, keys::HP, ArmorStep, keys::Diamonds, keys::PriceDiamonds, DiamondPriceStep,
         PriceDiamonds1.get()});
}
void Upgrades::raiseBoostcoin() {
    buy({keys::LevelBoost, keys::Boost, BoostStep, keys::Coins, keys::PriceCoin, CoinPriceStep,
         PriceCoin2.get()});
}
void Upgrades::raiseBoostdiamonds() {
    buy({keys::LevelBoost, keys::Boost, BoostStep, keys::Diamonds, keys::PriceDiamonds, DiamondPriceStep,
         PriceDiamonds2.get()});
}
void Upgrades::raiseControlcoin() {
    buy({keys::LevelControl, keys::Control, ControlStep, keys::Coins, keys::PriceCoin, CoinPriceStep,
         PriceCoin3.get()});
}
void Upgrades::raiseControldiamonds() {
    buy({keys::LevelControl, keys::Control, ControlStep, keys::Diamonds, keys::PriceDiamonds,
         DiamondPriceStep, PriceDiamonds3.get()});
}

void Upgrades::update() {
    const engine::PrefStore& s = profile::store(engine());
    // With Larmor at 0 and HP at 30 after two purchases, the label reads 130.
    setText(LevelArmor.get(), profile::plus(profile::sum(s, {keys::Larmor, keys::HP}), ArmorShown));
    setText(LevelBoost.get(), profile::plus(profile::sum(s, {keys::Lboost, keys::Boost}), BoostShown));
    setText(LevelControl.get(), profile::plus(profile::sum(s, {keys::Lattack, keys::Control}), ControlShown));
    const int coins = profile::balance(s, keys::Coins), diamonds = profile::balance(s, keys::Diamonds);
    const int priceCoin = profile::get(s, keys::PriceCoin),
              priceDiamonds = profile::get(s, keys::PriceDiamonds);
    for (engine::Text* t : {PriceCoin1.get(), PriceCoin2.get(), PriceCoin3.get()})
        progression::showPrice(t, priceCoin, coins);
    for (engine::Text* t : {PriceDiamonds1.get(), PriceDiamonds2.get(), PriceDiamonds3.get()})
        progression::showPrice(t, priceDiamonds, diamonds);
    const std::pair<engine::SceneObject*, profile::IntKey> caps[] = {{MaxArmor.get(), keys::LevelArmor},
                                                                     {MaxBoost.get(), keys::LevelBoost},
                                                                     {MaxControl.get(), keys::LevelControl}};
    // The same test as in buy(), so the badge shows when a purchase would be turned down for its
    // level.
    for (const auto& [badge, levelKey] : caps)
        if (badge) badge->setActive(profile::get(s, levelKey) >= MaxLevel);
    const int ord = profile::get(s, keys::ord);
    // An index outside 0 to 2 fits none of the three markers, so they stay as they are.
    if (ord < 0 || ord > 2) return;
    progression::showOnly({Raise1.get(), Raise2.get(), Raise3.get()}, ord);
}
