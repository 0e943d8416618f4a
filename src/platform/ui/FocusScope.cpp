#include "platform/ui/FocusScope.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void FocusScope::reflect(Reflector& r) {
    r.field("back", back);
    r.field("first", first);
    r.field("cancelFocus", cancelFocus);
}

} // namespace engine
