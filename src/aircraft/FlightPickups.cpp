// The pick-up handler and the bonus-card actions of FlightSystem.

#include "aircraft/FlightSystem.h"

#include "aircraft/AircraftObjects.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "stage/GameManager.h"
#include "stage/VolantisGame.h"
#include "weapons/WeaponTags.h"

#include <algorithm>
#include <string>

namespace VolantisKit {

namespace keys = profile::keys;

namespace {

void play(engine::Ref<engine::SoundSource>& sound) {
    if (engine::SoundSource* s = sound.get()) s->play();
}

} // namespace

// Picks the reward by the tag of the object touched. The tags are tested independently, and an
// unknown tag does nothing.
void FlightSystem::onTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& pickup = other.object();
    engine::PrefStore& prefs = profile::store(engine());
    if (pickup.compareTag(tags::HealthPickup)) {
        if (HP < maxHP) {
            HP = profile::plus(HP, profile::plus(10, profile::get(prefs, keys::qHeal)));
            play(HPSound);
        }
    }
    if (pickup.compareTag(tags::CoinPickup)) {
        collectCoin();
        play(CoinSound);
    }
    if (pickup.compareTag(tags::SkinStarPickup)) {
        profile::addBalance(prefs, keys::Skinstars, 1);
        play(RDSound);
    }
    // RedD counts this flight only, while the profile balance is credited at once.
    if (pickup.compareTag(tags::RedDiamondPickup)) {
        RedD = profile::plus(RedD, 1);
        if (engine::Text* t = REDdd.get()) t->setText(std::to_string(RedD));
        profile::addBalance(prefs, keys::RedDiamonds, 1);
        play(RDSound);
    }
    // The weapon controller refills the weapons; here only the sound.
    if (pickup.compareTag(tags::Ammo)) play(AmmoSound);
    if (pickup.compareTag(tags::AmmoU)) play(AmmoSound);
    if (pickup.compareTag(tags::BoostPickup)) {
        BoostCharge = std::min(BoostCharge + 4.0f, BoostCapacity);
        // The bar is redrawn here because update() refreshes it only while boosting.
        if (engine::Image* bar = BoostBar.get()) bar->setFillAmount(BoostCharge / BoostCapacity);
        play(RDSound);
    }
}

// Credits one coin to the flight's total and to the profile. With cat 2, qCoinCollector 1 and
// Dcoin 2, perCoin is 6 * 3 = 18 and the coin is worth 36. Coinss is raised first so that dcc
// includes this coin: on the third one it becomes 18 * 3 * 2 = 108. Without a game manager the
// profile is still credited, but the label shows 0.
void FlightSystem::collectCoin() {
    engine::PrefStore& prefs = profile::store(engine());
    Coinss = profile::plus(Coinss, 1);
    const int multiplier = profile::get(prefs, keys::Dcoin);
    const int perCoin = profile::times(6, profile::plus(cat, profile::get(prefs, keys::qCoinCollector)));
    const int value = profile::times(multiplier, perCoin);
    GameManager* manager = VolantisGame::gameManager.get();
    if (manager) manager->AddCoin(value);
    profile::addBalance(prefs, keys::Coins, value);
    if (engine::Text* t = Coinz.get()) t->setText(std::to_string(manager ? manager->Coins : 0));
    // The whole flight's coins at today's multiplier, for the double-coins reward.
    profile::set(prefs, keys::dcc, profile::times(profile::times(perCoin, Coinss), multiplier));
}

void FlightSystem::closeBonusScreen() {
    for (auto* panel : {&Bonus1, &Bonus2, &Bonus3, &Bonus4, &Bonus5, &Bonus6, &Bonus7, &BonusScreen})
        if (engine::SceneObject* o = panel->get()) o->setActive(false);
    // Sets normal speed whatever the scale was before, so the bonus actions call this last to let
    // the flight run on.
    engine().time().setTimeScale(1.0f);
}

// Capped at maxHP: with cat 3, 90 of 100 hit points become 100, not 105.
void FlightSystem::Heal() {
    HP = std::min(maxHP, HP + 5 * cat);
    closeBonusScreen();
}

void FlightSystem::HPboost() {
    if (engine::Slider* bar = HealthBar.get()) bar->setMaxValue(bar->maxValue + static_cast<float>(3 * cat));
    // Raised before HP so that the cap below uses the new limit. With cat 2, a full 100 of 100
    // becomes 104 of 106; the bar's maximum grows by the same 6.
    maxHP += 3 * cat;
    HP = std::min(maxHP, HP + 2 * cat);
    closeBonusScreen();
}

// The multiplier is stored in the profile and doubles again with each card, 1 to 2 to 4.
// collectCoin() reads it afresh for every coin.
void FlightSystem::DoubleCoin() {
    engine::PrefStore& prefs = profile::store(engine());
    profile::set(prefs, keys::Dcoin, profile::times(2, profile::get(prefs, keys::Dcoin)));
    closeBonusScreen();
}

} // namespace VolantisKit
