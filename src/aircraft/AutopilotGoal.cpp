/*
 * Keeps the flight system on the same object heading for a goal object, by refreshing its target
 * position on each update.
 */
#include "aircraft/AutopilotGoal.h"

#include "aircraft/FlightSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"

void AutopilotGoal::reflect(engine::Reflector& r) {
    r.field("Goal", Goal);
    r.field("Offset", Offset);
}

void AutopilotGoal::start() {
    if (auto* flight = object().getComponent<VolantisKit::FlightSystem>()) {
        flight->AutoPilot = true;
        flight->FollowTarget = true;
    }
    // Sets a target at once, before the first regular update.
    update();
}

void AutopilotGoal::update() {
    auto* flight = object().getComponent<VolantisKit::FlightSystem>();
    if (!flight || !Goal) return;
    flight->PositionTarget = Goal->transform().position() + Offset;
}
