#pragma once

#include "platform/core/Component.h"

#include <string>

// The next-map portal: the player's aircraft (the object named "Plane1") flying into its trigger fades to
// the scene named NextMapName. Anything else passing through is ignored. A portal tagged "Portal" in a scene
// with a portal switch (SaveSceneOnLoad) leaves the choice to the switch.
class NextMap : public engine::Component {
    VOLANTIS_COMPONENT(NextMap)
public:
    void reflect(engine::Reflector& r) override;
    void onTriggerEnter(engine::Collider& other) override;

    std::string NextMapName;
};
