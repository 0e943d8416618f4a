#include "platform/ui/Text.h"

#include "platform/reflect/Reflector.h"
#include "platform/ui/UiMessages.h"

namespace engine {

void Text::setText(std::string text) { text_ = std::move(text); }

void Text::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("text", text_);
    r.field("color", color);
    r.field("fontSize", fontSize);
    r.field("alignment", alignment);
    r.method(engine::msgs::SetText, &Text::setText);
}

} // namespace engine
