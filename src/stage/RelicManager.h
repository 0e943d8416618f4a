#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <array>

// The five relics (runes) hidden in a stage, on the player's aircraft. A relic flown through counts for good:
// it does not come back in later flights, the counter reads "Runes 3 / 5", and the fifth one shows the
// completion message for `ShowSeconds` of flight time and sets the armour bonus of this stage's set (50 x the
// stage number).
class RelicManager : public engine::Component {
    VOLANTIS_COMPONENT(RelicManager)
public:
    static constexpr int RelicsPerStage = 5;
    static constexpr int ArmorPerStage = 50;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void update() override;

    // Shows the completion message; it hides by itself after ShowSeconds.
    void ShowText();
    void HideText();

    std::array<engine::Ref<engine::SceneObject>, RelicsPerStage> Relic;
    engine::Ref<engine::SoundSource> RelicSound;
    engine::Ref<engine::SceneObject> RelicsTextGO;
    engine::Ref<engine::Text> RelicText;
    float ShowSeconds = 4.0f;

private:
    float shownFor_ = -1.0f; // seconds the message has been up; below 0 while hidden
    int stageNumber() const;
};
