#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace content {

// The names of every sound the content code synthesizes.
const std::vector<std::string_view>& synthSoundNames();

// The named sound as mono samples (44100 Hz, the music at content::MusicRate), peaking just under full
// scale; the same every time. Null for a name not in the list. "engine" (one second), "wind" and the warning
// tones loop without a click.
std::shared_ptr<engine::AudioClip> synthesizeSound(std::string_view name);

} // namespace content
