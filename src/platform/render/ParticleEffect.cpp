#include "platform/render/ParticleEffect.h"

#include "platform/core/Time.h"
#include "platform/reflect/Reflector.h"

namespace engine {

void ParticleEffect::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = time().time();
    ++playCount_;
}

void ParticleEffect::stop() {
    playing_ = false;
    ++stopCount_;
}

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::onDisable() { playing_ = false; }

void ParticleEffect::update() {
    if (!playing_ || loop) return;
    // The clock is a double sum of frame times; a hair of slack lets ten 0.1 s frames end a 1 s effect.
    if (time().time() - startedAt_ + 1e-6 >= duration) playing_ = false;
}

void ParticleEffect::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("playOnAwake", playOnAwake);
    r.field("loop", loop);
    r.field("duration", duration);
    r.method("Play", &ParticleEffect::play);
    r.method("Stop", &ParticleEffect::stop);
}

} // namespace engine
