#pragma once

#include "platform/core/Component.h"

#include <string>

namespace engine {

// Fades the Text on its object out a while after its text last changed: shown in full for HoldSeconds,
// then gone over FadeSeconds; a new text shows in full again. For banners that announce and get out of
// the way.
class TextFade : public Component {
    VOLANTIS_COMPONENT(TextFade)
public:
    void reflect(Reflector& r) override;
    void start() override;
    void update() override;

    float HoldSeconds = 3.0f;
    float FadeSeconds = 1.0f;

private:
    std::string shown_;
    float since_ = 0.0f;
    float alpha_ = 1.0f; // the text's own opacity
};

} // namespace engine
