#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

// Draws a wheel picture inside its object's UiRect, turned by the object's rotation about z (positive turns
// counter-clockwise on screen), with a label on each sector turning with it and a fixed pointer at the top.
// Drawn in the overlay pass, so it lies over the widgets of its panel.
class WheelFace : public engine::Component {
    VOLANTIS_COMPONENT(WheelFace)
public:
    std::string sprite = "fortune_wheel";
    std::string pointer = "wheel_pointer";
    // One per sector, clockwise from twelve o'clock as the picture shows them unturned.
    std::vector<std::string> labels;
    float labelRadius = 0.66f; // fraction of the wheel's radius

    void reflect(engine::Reflector& r) override;
    void onGui() override;
};
