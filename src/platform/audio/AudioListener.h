#pragma once

#include "platform/core/Component.h"

namespace engine {

// The ears of the scene, usually on the camera object. Sounds placed in the world are heard from the first
// enabled listener on an active object; with none, they are heard from the world origin.
class AudioListener : public Component {
    VOLANTIS_COMPONENT(AudioListener)
public:
    void reflect(Reflector& r) override {}
    // The audio system keeps the listener it found; these tell it to look again.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

} // namespace engine
