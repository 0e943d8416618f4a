#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The menu's rocket display: shows the model of the equipped skill set and hides the other eight.
class SkillsetManager : public engine::Component {
    VOLANTIS_COMPONENT(SkillsetManager)
public:
    engine::Ref<engine::SceneObject> s0, s1, s2, s3, s4, s5, s6, s7, s8;

    void reflect(engine::Reflector& r) override;
    void start() override;
    void update() override;

private:
    void show();
};
