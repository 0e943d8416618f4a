#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace OrdnexWeaponSystem {

// A blast that throws debris: shakes the camera, plays a sound and scatters Num pieces of DebrisTemplate
// with random pushes, each time its object is enabled. The pieces end after LifeTimeObject seconds.
class ExplosionObject : public engine::Component {
    VOLANTIS_COMPONENT(ExplosionObject)
public:
    void reflect(engine::Reflector& r) override;
    void onEnable() override;

    engine::Vector3 Force; // per-axis bound of each piece's push
    engine::Ref<engine::SceneObject> DebrisTemplate;
    int Num = 0;
    int Scale = 20;
    std::vector<std::string> Sounds; // clip names; one is drawn per blast
    float LifeTimeObject = 2.0f;
    bool RandomScale = false;
    engine::Vector3 ShakeForce{0.0f, 5.0f, 0.0f};

private:
    void throwPiece(engine::SceneObject& templ, const engine::Vector3& centre);
};

} // namespace OrdnexWeaponSystem
