#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The count under the HUD's level bar: the kills made towards the next in-flight level out of the stage's
// kills a level, "KILLS 1 / 2", so the bar reads as so many kills and the player sees how near the next
// level is.
class LevelKills : public engine::Component {
    VOLANTIS_COMPONENT(LevelKills)
public:
    void reflect(engine::Reflector& r) override;
    void update() override;

    engine::Ref<engine::Text> Label;

private:
    int shownKills_ = -1;
    int shownPerLevel_ = -1;
};
