/*
 * Builds a prompt that names the player's current bindings. Each update makes the wording for the
 * device used last and hands it to the Text on the same object only when it differs from the one
 * before. The choosing and replacing sit in the static wording(), which needs no component.
 */
#include "platform/ui/BindingsText.h"

#include "platform/core/Engine.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/InputMapping.h"
#include "platform/reflect/Reflector.h"
#include "platform/ui/Text.h"

namespace engine {

void BindingsText::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("Keys", Keys).help("Wording for the keyboard; {action} names are replaced by its bindings");
    r.field("Mouse", Mouse).help("Wording for mouse flight; empty uses the keyboard's");
    r.field("Pad", Pad).help("Wording for a gamepad");
    r.field("Touch", Touch).help("Wording for touch, when there are no desktop controls");
}

std::string BindingsText::current() const { return wording(engine(), {Keys, Mouse, Pad, Touch}); }

std::string BindingsText::wording(Engine& engine, const Wordings& w) {
    const auto* controls = engine.findSystem<DesktopControls>();
    const InputMapping* m = controls ? controls->mapping() : nullptr;
    if (!m) return w.touch;
    const InputSource::Kind device = m->lastDevice();
    const bool pad = device == InputSource::Kind::PadButton || device == InputSource::Kind::PadAxis;
    const bool mouse = device == InputSource::Kind::Mouse && m->mouseFlight() && !w.mouse.empty();
    std::string text = pad ? w.pad : mouse ? w.mouse : w.keys;
    // An unknown name keeps its braces, since the search goes on one character past the opening
    // one. An opening brace with no closing one ends the replacing.
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const std::size_t end = text.find('}', at);
        if (end == std::string::npos) break;
        if (const auto action = actionNamed(std::string_view(text).substr(at + 1, end - at - 1))) {
            // The pad's wording asks for buttons even when an axis was the last thing used.
            const std::string bound =
                m->bindings().describe(*action, pad ? InputSource::Kind::PadButton : device);
            text.replace(at, end - at + 1, bound);
        }
    }
    return text;
}

void BindingsText::update() {
    std::string text = current();
    if (text == shown_) return;
    shown_ = text;
    if (Text* t = object().getComponent<Text>()) t->setText(std::move(shown_));
    // The move may have emptied shown_, and the next comparison needs the full text.
    shown_ = text;
}

} // namespace engine
