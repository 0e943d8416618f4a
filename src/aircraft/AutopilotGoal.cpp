/*
 * Keeps rewriting the PositionTarget of the FlightSystem on the same object, once start() has
 * switched on its AutoPilot and FollowTarget.
 */
#include "aircraft/AutopilotGoal.h"

#include "aircraft/FlightSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"

void AutopilotGoal::reflect(engine::Reflector& r) {
    r.field("Goal", Goal).help("The object the autopilot flies to; none leaves the aircraft's goal alone");
    r.field("Offset", Offset).help("Added to the goal's position, world units");
}

void AutopilotGoal::start() {
    if (auto* flight = object().getComponent<VolantisKit::FlightSystem>()) {
        flight->AutoPilot = true;
        flight->FollowTarget = true;
    }
    // Gives the flight system a target at once rather than one update later.
    update();
}

void AutopilotGoal::update() {
    auto* flight = object().getComponent<VolantisKit::FlightSystem>();
    if (!flight || !Goal) return;
    flight->PositionTarget = Goal->transform().position() + Offset;
}
