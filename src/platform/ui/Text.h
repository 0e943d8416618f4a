#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/Overlay.h"

#include <string>

namespace engine {

// A label: its text drawn inside its UiRect at `alignment`, fontSize in reference pixels (scaled with the
// canvas).
class Text : public Component {
    VOLANTIS_COMPONENT(Text)
public:
    Color color = Color::white();
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Shrink to the rectangle's width when the text is wider: for lines whose words change at run time (a
    // player's bindings), which would otherwise run past their panel.
    bool fit = false;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    void reflect(Reflector& r) override;

private:
    std::string text_;
};

} // namespace engine
