#include "aircraft/CharacterSelection.h"

#include "aircraft/AircraftCatalog.h"
#include "aircraft/AircraftMessages.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflector.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "progression/PriceLabel.h"

#include <string>

namespace keys = profile::keys;

void CharacterSelection::reflect(engine::Reflector& r) {
    r.state("characterList", characterList);
    r.state("index", index);
    r.state("priceC", priceC);
    r.state("priceD", priceD);
    r.field("textC", textC);
    r.field("buttonC", buttonC);
    r.field("textD", textD);
    r.field("buttonD", buttonD);
    r.field("Play", Play);
    r.field("Change", Change);
    r.field("CharacterName", CharacterName);
    r.field("Bonus", Bonus);
    r.method(msgs::ToggleLeft, &CharacterSelection::ToggleLeft);
    r.method(msgs::ToggleRight, &CharacterSelection::ToggleRight);
    r.method(msgs::BuyC, &CharacterSelection::BuyC);
    r.method(msgs::BuyD, &CharacterSelection::BuyD);
    r.method(msgs::Confirm, &CharacterSelection::Confirm);
    r.method(msgs::NameAndBonus, &CharacterSelection::NameAndBonus);
}

void CharacterSelection::show(int i, bool shown) {
    if (i < 0 || i >= static_cast<int>(characterList.size())) return;
    if (engine::SceneObject* o = characterList[static_cast<std::size_t>(i)].get()) o->setActive(shown);
}

void CharacterSelection::prices() {
    if (characterList.size() < 2) return;
    priceC = aircraft::skinStarPrice(index);
    priceD = aircraft::diamondPrice(index);
    if (engine::Text* t = textC.get()) t->setText(std::to_string(priceC));
    if (engine::Text* t = textD.get()) t->setText(std::to_string(priceD));
}

void CharacterSelection::buyButtons() {
    for (engine::SceneObject* b : {buttonC.get(), buttonD.get()})
        if (b) b->setActive(index != 0);
}

void CharacterSelection::start() {
    index = profile::get(profile::store(engine()), keys::CharacterSelected);
    characterList.clear();
    for (engine::Transform* child : transform().children()) characterList.emplace_back(&child->object());
    for (int i = 0; i < static_cast<int>(characterList.size()); ++i) show(i, false);
    show(index, true);
    prices();
    buyButtons();
    NameAndBonus();
}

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

bool CharacterSelection::ownedNow() const { return aircraft::owned(profile::store(engine()), index); }

void CharacterSelection::update() {
    const engine::PrefStore& s = profile::store(engine());
    progression::showPrice(textC.get(), priceC, profile::balance(s, keys::Skinstars));
    progression::showPrice(textD.get(), priceD, profile::balance(s, keys::Diamonds));
    if (engine().scenes().activeSceneName() != "Menu") return;
    const bool owned = ownedNow();
    for (engine::SceneObject* b : {buttonC.get(), buttonD.get()})
        if (b) b->setActive(!owned);
    if (engine::SceneObject* p = Play.get()) p->setActive(owned);
}

// An aircraft already owned (or the free one) is not sold again: paying would grant nothing.
void CharacterSelection::BuyC() {
    engine::PrefStore& s = profile::store(engine());
    if (index <= 0 || index >= static_cast<int>(aircraft::Aircraft.size()) || ownedNow()) return;
    if (profile::trySpend(s, keys::Skinstars, priceC)) profile::set(s, keys::aircraftOwned(index), 1);
}

void CharacterSelection::BuyD() {
    engine::PrefStore& s = profile::store(engine());
    if (index <= 0 || index >= static_cast<int>(aircraft::Aircraft.size()) || ownedNow()) return;
    if (profile::trySpend(s, keys::Diamonds, priceD)) profile::set(s, keys::aircraftOwned(index), 1);
}

void CharacterSelection::Confirm() {
    if (!ownedNow()) return;
    engine::PrefStore& s = profile::store(engine());
    profile::set(s, keys::CharacterSelected, index);
    aircraft::writeBonus(s, index);
    engine().scenes().fadeTo("Demo 01", engine::Color::black(), 2.0f);
}

void CharacterSelection::onDestroy() {
    engine::PrefStore& s = profile::store(engine());
    aircraft::writeBonus(s, profile::get(s, keys::CharacterSelected));
}
