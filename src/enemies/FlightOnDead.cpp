/*
 * Finds the aircraft's FlightSystem once on waking and binds the OnDead message to the virtual
 * handler, so a derived class only has to override OnDead.
 */
#include "enemies/FlightOnDead.h"

#include "aircraft/FlightSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "weapons/WeaponMessages.h"

namespace VolantisKit {

void FlightOnDead::reflect(engine::Reflector& r) {
    r.field("flight", flight).help("The aircraft; found on the object");
    r.method(msgs::OnDead, &FlightOnDead::OnDead);
}

void FlightOnDead::awake() { flight = object().getComponent<FlightSystem>(); }

} // namespace VolantisKit
