/*
 * Carries its object round a closed path by advancing an angle each frame and placing the object
 * at the point pointAt gives for it.
 */
#include "world/CircuitMover.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflector.h"

#include <cmath>

void CircuitMover::reflect(engine::Reflector& r) {
    r.field("Center", Center).help("Centre of the circuit");
    r.field("RadiusX", RadiusX).help("Half-width of the ellipse along x");
    r.field("RadiusZ", RadiusZ).help("Half-length of the ellipse along z");
    r.field("Rise", Rise).help("Height swing above and below Center");
    r.field("DegreesPerSecond", DegreesPerSecond).help("Speed round the circuit, degrees a second");
    r.field("Angle", Angle).help("Where on the circuit it is, degrees");
}

engine::Vector3 CircuitMover::pointAt(float degrees) const {
    // With the default radii, 0 degrees lies 250 along +z from Center and 90 degrees 400 along +x,
    // both at Center's height; 45 degrees is a crest.
    const float a = degrees * engine::mathf::Deg2Rad;
    // The rise goes twice round per lap so the path climbs and dives on both long sides.
    return Center + engine::Vector3(RadiusX * std::sin(a), Rise * std::sin(2.0f * a), RadiusZ * std::cos(a));
}

void CircuitMover::start() { transform().setPosition(pointAt(Angle)); }

void CircuitMover::update() {
    // Wrapping keeps Angle below 360, so it loses no float precision over a long run: 359.9 plus
    // 0.2 becomes 0.1.
    Angle = engine::mathf::repeat(Angle + DegreesPerSecond * time().deltaTime(), 360.0f);
    transform().setPosition(pointAt(Angle));
}
