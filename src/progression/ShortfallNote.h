#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "profile/ProfileKey.h"

#include <string>

namespace engine {
class Text;
} // namespace engine

namespace progression {

// What a shop shows when a price is pressed that the balance does not cover: the price shakes sideways and a
// short note ("Not enough coins") shows under it for a moment. It sits on the price label's object, added
// the first time that price is refused, so every shop uses the same feedback without scene data of its own.
class ShortfallNote : public engine::Component {
    VOLANTIS_COMPONENT(ShortfallNote)
public:
    float ShakeSeconds = 0.4f;
    float ShakeDistance = 8.0f;
    float NoteSeconds = 1.6f;

    void reflect(engine::Reflector& r) override;
    void update() override;

    // Shakes the price and shows the note for the currency it lacks.
    void show(profile::BalanceKey lacking);
    bool noteVisible() const;
    std::string noteText() const;

private:
    engine::Text* note();

    engine::Ref<engine::Text> note_;
    engine::Vector2 rest_;
    float shakeLeft_ = 0.0f;
    float noteLeft_ = 0.0f;
};

// The note for a currency: "Not enough coins", "Not enough diamonds", ...
std::string shortfallMessage(profile::BalanceKey lacking);

// Gives the refusal feedback on a shop's price label (nothing without one).
void refusePrice(engine::Text* priceLabel, profile::BalanceKey lacking);

} // namespace progression
