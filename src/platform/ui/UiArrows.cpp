/*
 * Registers three fields of the class by name with the reflector.
 */
#include "platform/ui/UiArrows.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void UiArrows::reflect(Reflector& r) {
    r.field("vertical", vertical);
    r.field("onPrevious", onPrevious);
    r.field("onNext", onNext);
}

} // namespace engine
