#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The portal switch of the Alpine stage. Started there, it stays across scene loads and swaps the stage's
// aircraft ("/Plane1" on, "/Plane1(1)" off); from then on flying into a "Portal" leads from the Alpine stage
// to the Desert and from anywhere else back to the Alpine stage.
class SaveSceneOnLoad : public engine::Component {
    VOLANTIS_COMPONENT(SaveSceneOnLoad)
public:
    static constexpr const char* AlpineScene = "rpgpp_lt_scene_1.5";
    static constexpr const char* DesertScene = "rpgpp_lt_scene_1.8";

    void reflect(engine::Reflector& r) override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::SceneObject> Canvas;
};
