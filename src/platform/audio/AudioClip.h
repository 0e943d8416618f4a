#pragma once

#include "platform/core/AssetLibrary.h"

#include <string>
#include <vector>

namespace engine {

// A mono sound as float samples in [-1, 1].
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    // Looping layers of one piece of music share a group (not 0) and a length: a layer started while another
    // of its group plays starts where that one is, so the layers stay in step.
    int syncGroup = 0;
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

using AudioClipLibrary = AssetLibrary<AudioClip>;

} // namespace engine
