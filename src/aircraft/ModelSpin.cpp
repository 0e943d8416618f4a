/*
 * Spins its object from the yaw it starts with and can bob it on a sine about its starting local
 * position, both captured in start.
 */
#include "aircraft/ModelSpin.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflector.h"

#include <cmath>
#include <numbers>

void ModelSpin::reflect(engine::Reflector& r) {
    r.field("DegreesPerSecond", DegreesPerSecond).help("Turn about the vertical, degrees a second");
    r.field("BobHeight", BobHeight).help("How far it bobs up and down, units; 0 for none");
    r.field("BobSeconds", BobSeconds).help("Seconds of one bob");
}

void ModelSpin::start() {
    base_ = transform().localPosition();
    angle_ = transform().localEulerAngles().y;
}

void ModelSpin::update() {
    const float dt = time().deltaTime();
    // The wrap keeps the angle within one turn, where a float stays precise.
    angle_ = std::fmod(angle_ + DegreesPerSecond * dt, 360.0f);
    clock_ += dt;
    transform().setLocalRotation(engine::Quaternion::euler({0.0f, angle_, 0.0f}));
    // A zero period would divide by zero below. With BobSeconds at 4, the top comes at 1 s and the
    // bottom at 3 s.
    if (BobHeight != 0.0f && BobSeconds > 0.0f) {
        const float phase = 2.0f * std::numbers::pi_v<float> * clock_ / BobSeconds;
        transform().setLocalPosition(base_ + engine::Vector3(0.0f, BobHeight * std::sin(phase), 0.0f));
    }
}
