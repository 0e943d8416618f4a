#pragma once

#include "platform/core/Component.h"

// The stage-unlock reward: shown when "onetime" is 1; claimed for 2500 coins, 100 diamonds and 5 skin stars,
// or declined. Either way "onetime" goes back to 0.
class OneTimeOffer : public engine::Component {
    VOLANTIS_COMPONENT(OneTimeOffer)
public:
    engine::Ref<engine::SceneObject> oneTime;
    engine::Ref<engine::SceneObject> afterreward;

    void reflect(engine::Reflector& r) override;
    void start() override;

    void Claim();
    void closeOneTime();
};
