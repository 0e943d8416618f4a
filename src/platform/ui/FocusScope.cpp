/*
 * Registers the panel's back and first references with the reflector, each with its help text.
 */
#include "platform/ui/FocusScope.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void FocusScope::reflect(Reflector& r) {
    r.field("back", back).help("What Escape and gamepad B click");
    r.field("first", first).help("Focused when the panel opens; else its first interactable widget");
}

} // namespace engine
