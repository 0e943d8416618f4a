/*
 * Holds a label's string and exposes its look to the reflector; the SetText message is bound to
 * setText, so the words can be changed by message as well as from code.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/Reflector.h"
#include "platform/ui/UiMessages.h"

namespace engine {

void Text::setText(std::string text) { text_ = std::move(text); }

void Text::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("text", text_).help("The text shown");
    r.field("color", color).help("Colour");
    r.field("fontSize", fontSize).help("Size, reference pixels");
    r.field("alignment", alignment).help("Where the text sits in its rectangle");
    r.field("fit", fit).help("Shrink the text to its rectangle's width when it is wider");
    r.method(engine::msgs::SetText, &Text::setText);
}

} // namespace engine
