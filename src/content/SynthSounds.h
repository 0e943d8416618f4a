#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace content {

// The names of every sound the content code synthesizes.
const std::vector<std::string_view>& synthSoundNames();

// The named sound as 44100 Hz mono samples, peaking just under full scale; the same every time. Null for a
// name not in the list. "engine" is one second long and loops without a click.
std::shared_ptr<engine::AudioClip> synthesizeSound(std::string_view name);

} // namespace content
