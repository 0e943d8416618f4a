/*
 * Exposes the two call lists and the axis to the reflector; UiFocus::stepArrows picks the list and
 * makes the calls.
 */
#include "platform/ui/UiArrows.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void UiArrows::reflect(Reflector& r) {
    r.field("vertical", vertical).help("Up and down keys instead of left and right");
    r.field("onPrevious", onPrevious).help("Calls made for left (or up)");
    r.field("onNext", onNext).help("Calls made for right (or down)");
}

} // namespace engine
