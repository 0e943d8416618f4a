#include "enemies/FlightOnDead.h"

#include "aircraft/FlightSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"

namespace VolantisKit {

void FlightOnDead::reflect(engine::Reflector& r) {
    r.field("flight", flight).help("The aircraft; found on the object");
    r.method("OnDead", &FlightOnDead::OnDead);
}

void FlightOnDead::awake() { flight = object().getComponent<FlightSystem>(); }

} // namespace VolantisKit
