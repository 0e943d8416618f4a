#include "platform/ui/UiCall.h"

#include "platform/core/Messages.h"
#include "platform/reflect/Reflector.h"

namespace engine {

void UiCall::reflect(Reflector& r) {
    r.field("target", target).help("Object whose components get the message");
    r.field("method", method).help("Name of the message sent");
}

bool UiCall::invoke() const {
    SceneObject* t = target.get();
    if (!t || method.empty()) return false;
    return sendNamedMessage(*t, method);
}

void invokeAll(const std::vector<UiCall>& calls) {
    // Copy: a handler may change the list it was called from (rebinding, destroying the widget).
    const std::vector<UiCall> copy = calls;
    for (const UiCall& c : copy) c.invoke();
}

} // namespace engine
