#include "platform/core/Messages.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace engine {
namespace detail {

bool dispatchMessage(SceneObject& target, std::string_view name, std::type_index argType, const void* arg) {
    // A handler may add or destroy components; walk a snapshot of weak references.
    std::vector<Ref<Component>> receivers;
    receivers.reserve(target.components().size());
    for (const auto& c : target.components()) receivers.emplace_back(c.get());
    bool handled = false;
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c) continue;
        if (const MethodInfo* m = c->type().findMethod(name, argType)) {
            m->invoke(*c, arg);
            handled = true;
        }
    }
    return handled;
}

} // namespace detail
} // namespace engine
