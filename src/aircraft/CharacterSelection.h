#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"

#include <vector>

// The hangar carousel over the ten aircraft (the component's children, in order): browse, buy with skin
// stars or diamonds, and confirm an owned aircraft to fly. The bonus keys follow the aircraft on display;
// leaving the menu puts them back to the confirmed aircraft, so a flight never carries the bonus of an
// aircraft the player does not fly.
class CharacterSelection : public engine::Component {
    VOLANTIS_COMPONENT(CharacterSelection)
public:
    std::vector<engine::Ref<engine::SceneObject>> characterList;
    int index = 0;
    int priceC = 0;
    int priceD = 0;
    engine::Ref<engine::Text> textC;
    engine::Ref<engine::SceneObject> buttonC;
    engine::Ref<engine::Text> textD;
    engine::Ref<engine::SceneObject> buttonD;
    engine::Ref<engine::SceneObject> Play;
    engine::Ref<engine::ParticleEffect> Change;
    engine::Ref<engine::Text> CharacterName;
    engine::Ref<engine::Text> Bonus;

    void ToggleLeft();
    void ToggleRight();
    void BuyC();
    void BuyD();
    void Confirm();
    void NameAndBonus();

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void show(int i, bool shown);
    void prices();
    void buyButtons();
    void changed();
    bool ownedNow() const;
};
