#pragma once

#include "aircraft/Indicator.h"

#include <string>

// The cockpit overlay of a modern aircraft: green crosshair and markers, an artificial horizon and a pitch
// ladder that turn with the aircraft's roll, and a speed readout. Draws nothing outside the cockpit view.
class ModernIndicator : public Indicator {
    VOLANTIS_COMPONENT(ModernIndicator)
public:
    void reflect(engine::Reflector& r) override;

    void onGui() override;

    std::string HlineTexture;     // horizon line
    std::string HlineStepTexture; // pitch ladder strip, repeating vertically
};
