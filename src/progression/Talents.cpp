/*
 * Sells random talent draws and shows them as a short lottery. The buy method pays, picks the
 * winner and grants its level and bonus in one go; the draw routine afterwards only lights tiles,
 * and finishDraw ends it by refreshing the tiles and freeing the buttons. The flag drawing_ is set
 * from the purchase until finishDraw and blocks a second one. Levels live in lv while the panel
 * runs, loaded from the profile in start and written back by GetLevelUp.
 */
#include "progression/Talents.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "progression/PriceLabel.h"
#include "progression/ProgressionMessages.h"
#include "progression/ShortfallNote.h"

#include <string>

namespace keys = profile::keys;

// The order is the talent's index everywhere: in lv, in Pick, Lock, Name and Level, and in the
// number drawn. Being a local static, the table is built on the first call.
const std::array<Talents::Talent, Talents::Count>& Talents::table() {
    static const std::array<Talent, Count> t{{
        {"Attack Speed", keys::ASlvl, keys::qAttackSpeed, 0.0005f},
        {"Attack Boost", keys::ABlvl, keys::qAttackBoost, 1.0f},
        {"Heal", keys::Hlvl, keys::qHeal, 5.0f},
        {"Armor", keys::Alvl, keys::qArmor, 20.0f},
        {"Boost Speed", keys::BSlvl, keys::qBoostSpeed, 2.0f},
        {"Coin Collector", keys::CClvl, keys::qCoinCollector, 2.0f},
        {"Max Rockets", keys::MRlvl, keys::qMaxRockets, 2.0f},
    }};
    return t;
}

void Talents::reflect(engine::Reflector& r) {
    r.field("Pick", Pick).help("Highlight per talent, shown on the one picked");
    r.field("Lock", Lock).help("Cover per talent, hidden once it has a level");
    r.field("Name", Name).help("Name per talent, shown once it has a level");
    r.field("Level", Level).help("Shows the level per talent");
    r.field("lv", lv).help("Level per talent, read from the profile");
    r.field("PriceCoin", PriceCoin).help("Shows the coin price of a talent");
    r.field("PriceDiamonds", PriceDiamonds).help("Shows the diamond price of a talent");
    r.field("ButtonCoins", ButtonCoins).help("Buys a talent with coins");
    r.field("ButtonDiamonds", ButtonDiamonds).help("Buys a talent with diamonds");
    r.field("ButtonBack", ButtonBack).help("Closes the talents panel");
    r.field("Talentss", Talentss).help("The talents panel");
    r.method(msgs::BuyCoins, &Talents::BuyCoins);
    r.method(msgs::BuyDiamonds, &Talents::BuyDiamonds);
    r.method(msgs::CloseTalents, &Talents::CloseTalents);
    r.method(msgs::RefreshUnlocks, &Talents::Unlock);
    r.method(msgs::GetLevelUp, &Talents::GetLevelUp);
}

void Talents::showPrices() {
    const engine::PrefStore& s = profile::store(engine());
    progression::showPrice(PriceCoin.get(), profile::get(s, keys::TPC), profile::balance(s, keys::Coins));
    progression::showPrice(PriceDiamonds.get(), profile::get(s, keys::TPD),
                           profile::balance(s, keys::Diamonds));
}

void Talents::awake() {
    engine::PrefStore& s = profile::store(engine());
    profile::initialised(s, keys::TPC, StartPriceCoin);
    profile::initialised(s, keys::TPD, StartPriceDiamonds);
    showPrices();
}

void Talents::start() {
    const engine::PrefStore& s = profile::store(engine());
    // The field lv is reflected and may come with another length; it is sized here and then filled
    // from the profile, which replaces the values it had.
    lv.resize(Count, 0);
    for (int i = 0; i < Count; ++i) lv[static_cast<std::size_t>(i)] = profile::get(s, table()[i].levelKey);
    Unlock();
    showPrices();
}

// The prices follow the balances, which other panels change.
void Talents::update() { showPrices(); }

void Talents::Unlock() {
    for (int i = 0; i < Count && i < static_cast<int>(lv.size()); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A talent without a level keeps the look the scene gave it; nothing here puts a cover
        // back.
        if (lv[k] <= 0) continue;
        // Each list has its own bounds check, as the scene may fill them with different lengths.
        if (k < Lock.size())
            if (engine::SceneObject* o = Lock[k].get()) o->setActive(false);
        if (k < Name.size())
            if (engine::SceneObject* o = Name[k].get()) o->setActive(true);
        if (k < Level.size())
            if (engine::Text* t = Level[k].get()) t->setText("Lv. " + std::to_string(lv[k]));
    }
}

void Talents::GetLevelUp() {
    engine::PrefStore& s = profile::store(engine());
    for (int i = 0; i < Count && i < static_cast<int>(lv.size()); ++i)
        profile::set(s, table()[i].levelKey, lv[static_cast<std::size_t>(i)]);
}

void Talents::CloseTalents() {
    if (engine::SceneObject* panel = Talentss.get()) panel->setActive(false);
}

bool Talents::buy(profile::BalanceKey balanceKey, profile::IntKey priceKey, int priceStep) {
    if (drawing_) return false; // one draw at a time, as the buttons are locked while it runs
    engine::PrefStore& s = profile::store(engine());
    {
        // The draw is decided and granted with its payment, in one transaction: leaving the screen, quitting
        // or a crash while the picks flash loses nothing. The animation only shows the result.
        engine::PrefStore::Transaction tx(s);
        const int price = profile::get(s, priceKey);
        if (!profile::trySpend(s, balanceKey, price)) {
            progression::refusePrice((balanceKey == keys::Coins ? PriceCoin : PriceDiamonds).get(),
                                     balanceKey);
            return false;
        }
        // The next price grows by a fixed step instead of doubling: coin draws cost 2000, 4000,
        // 6000, while the diamond price stays where it is.
        profile::set(s, priceKey, profile::plus(price, priceStep));
        // The first two picks are only for show and may repeat each other or the winner; winner_
        // alone decides the grant.
        firstPick_ = drawIndex();
        secondPick_ = drawIndex();
        winner_ = drawIndex();
        grant(winner_);
    }
    showPrices();
    drawing_ = true;
    shown_ = -1;
    // An inactive panel skips the animation and finishes at once, so drawing_ does not stay set
    // and block later purchases.
    if (isActiveAndEnabled())
        startRoutine(draw());
    else
        finishDraw();
    return true;
}

void Talents::BuyCoins() { buy(keys::Coins, keys::TPC, StartPriceCoin); }
void Talents::BuyDiamonds() { buy(keys::Diamonds, keys::TPD, StartPriceDiamonds); }

int Talents::drawIndex() { return engine().random().rangeInclusive(0, Count - 1); }

void Talents::showPick(int i, bool shown) {
    // With no tile for the index the highlight is skipped, but the talent granted is unaffected.
    if (i < 0 || static_cast<std::size_t>(i) >= Pick.size()) return;
    if (engine::SceneObject* o = Pick[static_cast<std::size_t>(i)].get()) o->setActive(shown);
    // Remembers the lit tile so that finishDraw can switch it off when the routine is cut short.
    shown_ = shown ? i : -1;
}

void Talents::setButtons(bool interactable) {
    for (engine::Button* b : {ButtonBack.get(), ButtonCoins.get(), ButtonDiamonds.get()})
        if (b) b->interactable = interactable;
}

// Five waits of 0.2 s make one second: first pick, second pick, winner, dark, winner again. The
// level text changes only when finishDraw calls Unlock.
engine::Routine Talents::draw() {
    setButtons(false);
    showPick(firstPick_, true);
    co_await engine::WaitSeconds{StepSeconds};
    showPick(firstPick_, false);
    showPick(secondPick_, true);
    co_await engine::WaitSeconds{StepSeconds};
    showPick(secondPick_, false);
    showPick(winner_, true);
    co_await engine::WaitSeconds{StepSeconds};
    showPick(winner_, false);
    co_await engine::WaitSeconds{StepSeconds};
    showPick(winner_, true);
    co_await engine::WaitSeconds{StepSeconds};
    finishDraw();
}

void Talents::grant(int winner) {
    const Talent& t = table()[static_cast<std::size_t>(winner)];
    // Makes the index valid even if lv was given a shorter length.
    lv.resize(Count, 0);
    lv[static_cast<std::size_t>(winner)] = profile::plus(lv[static_cast<std::size_t>(winner)], 1);
    GetLevelUp();
    engine::PrefStore& s = profile::store(engine());
    // The key's type decides how the bonus is added. A fractional step such as 0.0005 needs a
    // FloatKey, because the cast in the other branch would cut it to 0.
    if (const auto* key = std::get_if<profile::FloatKey>(&t.bonusKey))
        profile::set(s, *key, profile::get(s, *key) + t.perLevel);
    else
        profile::add(s, std::get<profile::IntKey>(t.bonusKey), static_cast<int>(t.perLevel));
}

void Talents::finishDraw() {
    // The routine, onDisable and onDestroy can each end a draw; the flag lets only the first of
    // them act.
    if (!drawing_) return;
    drawing_ = false;
    if (shown_ >= 0) showPick(shown_, false);
    Unlock();
    setButtons(true);
}

void Talents::onDisable() {
    // The routine is stopped first, so it cannot light another tile after finishDraw has cleared
    // the highlight.
    stopAllRoutines();
    finishDraw();
}

void Talents::onDestroy() { finishDraw(); }
