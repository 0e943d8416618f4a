#pragma once

#include "enemies/FlightOnDead.h"
#include "platform/core/SceneObject.h"

namespace VolantisKit {

// An enemy aircraft's death: the score when the player made the kill, and a pick-up drawn from the drop
// table whoever made it.
class EnemyDead : public FlightOnDead {
    VOLANTIS_COMPONENT(EnemyDead)
public:
    void reflect(engine::Reflector& r) override;
    void OnDead() override;

    // The template the drop table gives for a draw r in 0..119 (null: no drop).
    engine::SceneObject* dropFor(int r) const;

    int ScoreAdd = 250;
    engine::Ref<engine::SceneObject> HP;
    engine::Ref<engine::SceneObject> Diamond;
    engine::Ref<engine::SceneObject> Coin;
    engine::Ref<engine::SceneObject> RedDiamond;
    engine::Ref<engine::SceneObject> Ulti;
    engine::Ref<engine::SceneObject> SkinStar;
    engine::Ref<engine::SceneObject> Boost;
};

} // namespace VolantisKit
