#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace engine {
class Scene;
}

// The portal switch of the Alpine stage. Started there, it stays across scene loads and swaps the stage's
// aircraft ("/Plane1" on, "/Plane1(1)" off); from then on flying into a "Portal" leads from the Alpine stage
// to the Desert and from anywhere else back to the Alpine stage. While a switch is in the scene it decides
// where the portals lead (NextMap stands aside). Entering the Alpine stage again, the stage's own switch
// finds the one kept from before and removes itself, so there is never more than one.
class SaveSceneOnLoad : public engine::Component {
    VOLANTIS_COMPONENT(SaveSceneOnLoad)
public:
    static constexpr const char* AlpineScene = "rpgpp_lt_scene_1.5";
    static constexpr const char* DesertScene = "rpgpp_lt_scene_1.8";

    void reflect(engine::Reflector& r) override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Whether a working switch is in the scene, deciding where its portals lead.
    static bool leadsFrom(const engine::Scene& scene);

    engine::Ref<engine::SceneObject> Canvas;

private:
    bool kept_ = false;
};
