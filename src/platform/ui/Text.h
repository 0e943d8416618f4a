#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <string>

namespace engine {

// A label on the overlay.
class Text : public Component {
    VOLANTIS_COMPONENT(Text)
public:
    Color color = Color::white();
    int fontSize = 14;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    void reflect(Reflector& r) override;

private:
    std::string text_;
};

} // namespace engine
