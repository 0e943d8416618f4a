/*
 * Runs the hangar carousel: one child model is active at a time, and index ties it to its
 * catalogue entry, prices, name and bonus. start() loads the confirmed selection, the toggles move
 * index and refresh what depends on it through changed(), and update() keeps the price labels and
 * buttons in step with the stored balances and ownership. Purchases and the confirmed choice go to
 * the profile store, which is also where the bonus of the displayed aircraft is written.
 */
#include "aircraft/CharacterSelection.h"

#include "aircraft/AircraftCatalog.h"
#include "aircraft/AircraftMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "progression/PriceLabel.h"
#include "progression/ShortfallNote.h"

#include <string>

namespace keys = profile::keys;

void CharacterSelection::reflect(engine::Reflector& r) {
    r.state("characterList", characterList).help("The aircraft models to choose from, shown one at a time");
    r.state("index", index).help("The aircraft shown now");
    r.state("priceC", priceC).help("Skin-star price of the aircraft shown");
    r.state("priceD", priceD).help("Diamond price of the aircraft shown");
    r.field("textC", textC).help("Shows the skin-star price");
    r.field("buttonC", buttonC).help("Buy with skin stars; hidden for the free first aircraft");
    r.field("textD", textD).help("Shows the diamond price");
    r.field("buttonD", buttonD).help("Buy with diamonds; hidden for the free first aircraft");
    r.field("Play", Play).help("Shown while the aircraft shown is owned");
    r.field("Change", Change).help("Played when another aircraft is shown");
    r.field("CharacterName", CharacterName).help("Shows the aircraft's name");
    r.field("Bonus", Bonus).help("Shows the aircraft's bonus");
    r.method(msgs::ToggleLeft, &CharacterSelection::ToggleLeft);
    r.method(msgs::ToggleRight, &CharacterSelection::ToggleRight);
    r.method(msgs::BuyC, &CharacterSelection::BuyC);
    r.method(msgs::BuyD, &CharacterSelection::BuyD);
    r.method(msgs::Confirm, &CharacterSelection::Confirm);
    r.method(msgs::NameAndBonus, &CharacterSelection::NameAndBonus);
}

// An index outside the list is ignored, so a stored selection beyond the number of children shows
// no model instead of reading past the end.
void CharacterSelection::show(int i, bool shown) {
    if (i < 0 || i >= static_cast<int>(characterList.size())) return;
    if (engine::SceneObject* o = characterList[static_cast<std::size_t>(i)].get()) o->setActive(shown);
}

// Must run whenever index changes, since BuyC and BuyD charge the cached priceC and priceD. With
// fewer than two models the prices stay as they were.
void CharacterSelection::prices() {
    if (characterList.size() < 2) return;
    priceC = aircraft::skinStarPrice(index);
    priceD = aircraft::diamondPrice(index);
    if (engine::Text* t = textC.get()) t->setText(std::to_string(priceC));
    if (engine::Text* t = textD.get()) t->setText(std::to_string(priceD));
}

// Goes by position alone, hiding the buttons for aircraft 0. In the "Menu" scene update() then
// overrides this by ownership.
void CharacterSelection::buyButtons() {
    for (engine::SceneObject* b : {buttonC.get(), buttonD.get()})
        if (b) b->setActive(index != 0);
}

void CharacterSelection::start() {
    index = profile::get(profile::store(engine()), keys::CharacterSelected);
    characterList.clear();
    // The order of the children gives each model its index, so it has to match the order of the
    // catalogue.
    for (engine::Transform* child : transform().children()) characterList.emplace_back(&child->object());
    for (int i = 0; i < static_cast<int>(characterList.size()); ++i) show(i, false);
    show(index, true);
    prices();
    buyButtons();
    NameAndBonus();
}

// Besides setting the labels, this stores the bonus of the aircraft on display, owned or not;
// onDestroy() puts back that of the confirmed one.
void CharacterSelection::NameAndBonus() {
    if (index < 0 || index >= static_cast<int>(aircraft::Aircraft.size())) return;
    const aircraft::AircraftInfo& a = aircraft::Aircraft[static_cast<std::size_t>(index)];
    if (engine::Text* t = CharacterName.get()) t->setText(std::string(a.name));
    if (engine::Text* t = Bonus.get()) t->setText(std::string(a.bonusText));
    aircraft::writeBonus(profile::store(engine()), index);
}

void CharacterSelection::changed() {
    prices();
    buyButtons();
    if (engine::ParticleEffect* p = Change.get()) p->play();
    NameAndBonus();
}

void CharacterSelection::ToggleLeft() {
    if (characterList.empty()) return;
    show(index, false);
    index -= 1;
    // Wraps round: with ten models, stepping left from 0 gives -1, which becomes 9.
    if (index < 0) index = static_cast<int>(characterList.size()) - 1;
    show(index, true);
    changed();
}

void CharacterSelection::ToggleRight() {
    if (characterList.empty()) return;
    show(index, false);
    index += 1;
    if (index >= static_cast<int>(characterList.size())) index = 0;
    show(index, true);
    changed();
}

// Reads the store on each call, so a purchase shows up in the buttons at the next update().
bool CharacterSelection::ownedNow() const { return aircraft::owned(profile::store(engine()), index); }

void CharacterSelection::update() {
    const engine::PrefStore& s = profile::store(engine());
    progression::showPrice(textC.get(), priceC, profile::balance(s, keys::Skinstars));
    progression::showPrice(textD.get(), priceD, profile::balance(s, keys::Diamonds));
    // In other scenes the buttons keep the state that buyButtons() gave them.
    if (engine().scenes().activeSceneName() != "Menu") return;
    const bool owned = ownedNow();
    for (engine::SceneObject* b : {buttonC.get(), buttonD.get()})
        if (b) b->setActive(!owned);
    if (engine::SceneObject* p = Play.get()) p->setActive(owned);
}

// An aircraft already owned (or the free one) is not sold again: paying would grant nothing.
void CharacterSelection::BuyC() {
    engine::PrefStore& s = profile::store(engine());
    // Index 0 is the free aircraft. The upper bound is the catalogue's size, not the number of
    // models, so an ownership key is written just for aircraft that the catalogue lists.
    if (index <= 0 || index >= static_cast<int>(aircraft::Aircraft.size()) || ownedNow()) return;
    engine::PrefStore::Transaction tx(s); // what is paid and what it buys are saved together
    if (profile::trySpend(s, keys::Skinstars, priceC))
        profile::set(s, keys::aircraftOwned(index), 1);
    else
        progression::refusePrice(textC.get(), keys::Skinstars);
}

// Follows the same steps as BuyC, charging priceD in diamonds; either currency sets the same
// ownership key.
void CharacterSelection::BuyD() {
    engine::PrefStore& s = profile::store(engine());
    if (index <= 0 || index >= static_cast<int>(aircraft::Aircraft.size()) || ownedNow()) return;
    engine::PrefStore::Transaction tx(s); // what is paid and what it buys are saved together
    if (profile::trySpend(s, keys::Diamonds, priceD))
        profile::set(s, keys::aircraftOwned(index), 1);
    else
        progression::refusePrice(textD.get(), keys::Diamonds);
}

void CharacterSelection::Confirm() {
    if (!ownedNow()) return;
    engine::PrefStore& s = profile::store(engine());
    // Stored before the fade starts, so that onDestroy() reads back this aircraft and keeps its
    // bonus.
    profile::set(s, keys::CharacterSelected, index);
    aircraft::writeBonus(s, index);
    engine().scenes().fadeTo("Demo 01", engine::Color::black(), 2.0f);
}

// If aircraft 2 is confirmed and the player leaves while looking at 4, the bonus of 4 is in the
// store until this writes that of 2 again.
void CharacterSelection::onDestroy() {
    engine::PrefStore& s = profile::store(engine());
    aircraft::writeBonus(s, profile::get(s, keys::CharacterSelected));
}
