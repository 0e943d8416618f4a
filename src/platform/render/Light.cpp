#include "platform/render/Light.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void Light::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("lightType", type); // "type" names the component in scene files
    r.field("color", color);
    r.field("intensity", intensity);
    r.field("range", range);
}

} // namespace engine
