#pragma once

// Clips for the audio tests, registered under names no content uses.

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace audiotest {

inline std::shared_ptr<const engine::AudioClip> makeClip(const std::string& name, std::vector<float> samples,
                                                         int rate = 44100) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->samples = std::move(samples);
    return clip;
}

// A clip of `seconds` at a constant level, added to the engine's clip library.
inline std::shared_ptr<const engine::AudioClip> addClip(const std::string& name, float seconds,
                                                        float level = 0.5f) {
    auto clip = makeClip(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100.0f), level));
    engine::AudioClipLibrary::instance().add(name, clip);
    return clip;
}

} // namespace audiotest
