#include "platform/render/Light.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void Light::reflect(Reflector& r) {
    // "type" names the component in scene files.
    r.field("lightType", type).help("Directional (a sun) or Point");
    r.field("color", color).help("Colour");
    r.field("intensity", intensity).help("Brightness");
    r.field("range", range).help("Reach of a point light");
}

} // namespace engine
