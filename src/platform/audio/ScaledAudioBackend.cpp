#include "platform/audio/ScaledAudioBackend.h"

#include <algorithm>

namespace engine {

void ScaledAudioBackend::setScale(float scale) {
    scale_ = std::clamp(scale, 0.0f, 1.0f);
    inner_->setMasterVolume(master_ * scale_);
}

void ScaledAudioBackend::setMasterVolume(float volume) {
    master_ = volume;
    inner_->setMasterVolume(master_ * scale_);
}

} // namespace engine
