#include "platform/audio/SoundSource.h"

#include "platform/reflect/Reflector.h"

namespace engine {

void SoundSource::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    ++playCount_;
}

void SoundSource::stop() {
    playing_ = false;
    ++stopCount_;
}

void SoundSource::playOneShot(const std::string& oneShot) {
    if (!isActiveAndEnabled()) return;
    lastOneShot_ = oneShot.empty() ? clip : oneShot;
    ++oneShotCount_;
}

void SoundSource::onEnable() {
    if (playOnAwake) play();
}

void SoundSource::onDisable() { playing_ = false; }

void SoundSource::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("clip", clip);
    r.field("volume", volume);
    r.field("loop", loop);
    r.field("playOnAwake", playOnAwake);
    r.field("spatial", spatial);
    r.method("Play", &SoundSource::play);
    r.method("Stop", &SoundSource::stop);
    r.methodWith<const std::string&>("PlayOneShot", &SoundSource::playOneShot);
}

} // namespace engine
