#pragma once

#include "aircraft/Alignment.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace Ordnexcomponent {

// A square top-down radar anchored to the screen: the player at the centre, world x to the right, world z
// up, a blip for every tagged object in range, the frame drawn over the blips and a compass on top.
// Positions are GUI pixels (origin top-left); images are texture names.
class RadarSystem : public engine::Component {
    VOLANTIS_COMPONENT(RadarSystem)
public:
    void reflect(engine::Reflector& r) override;

    void update() override;
    void onGui() override;

    // Where a world position shows on the radar.
    engine::Vector2 mapPosition(const engine::Vector3& world) const;

    engine::Vector2 inposition; // top-left corner of the square, recomputed every frame
    float Size = 400.0f;
    float Distance = 100.0f; // detection range, multiplied by Scale
    float Alpha = 0.5f;
    std::vector<std::string> Navtexture; // blip per tag index
    std::vector<std::string> EnemyTag;
    std::string NavCompass;
    std::string NavBG;
    engine::Vector2 PositionOffset;
    float Scale = 1.0f; // world units per radar pixel
    Alignment PositionAlignment = Alignment::None;
    bool MapRotation = false; // turn the map with the heading
    engine::Ref<engine::SceneObject> Player;
    bool Show = true;
    engine::Color ColorMult = engine::Color::white();
    std::vector<float> list;

private:
    void drawBlips(const std::vector<engine::SceneObject*>& objects, const std::string& texture);
};

} // namespace Ordnexcomponent
