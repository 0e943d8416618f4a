/*
 * Halves the engine-wide time scale from a routine; slowed_ records that this component still has
 * to put the scale back.
 */
#include "enemies/SloMoExplosion.h"

#include "platform/core/Engine.h"

void SloMoExplosion::start() { startRoutine(slowMotion()); }

void SloMoExplosion::onDisable() {
    if (slowed_) engine().time().setTimeScale(1.0f);
    slowed_ = false;
}

engine::Routine SloMoExplosion::slowMotion() {
    slowed_ = true;
    engine().time().setTimeScale(0.5f);
    co_await engine::WaitSeconds{0.7f};
    engine().time().setTimeScale(1.0f);
    slowed_ = false;
}
