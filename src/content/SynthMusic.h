#pragma once

#include <string_view>
#include <vector>

namespace content {

// The game's music, made by code. The flight music is one piece of four looping layers of the same length
// ("music_pad", "music_drums", "music_bass", "music_lead"), written to be heard together in any rising
// combination; the hangar has a calmer piece of its own ("music_hangar"); "sting_clear" and "sting_death"
// are short one-off phrases. All at MusicRate, mono, before normalising.
constexpr int MusicRate = 22050;
// The sync group the flight layers share (see AudioClip::syncGroup).
constexpr int FlightMusicGroup = 1;

const std::vector<std::string_view>& musicNames();
// Empty for a name not in the list.
std::vector<float> synthesizeMusic(std::string_view name);
// True for the looping layers of the flight piece.
bool isFlightLayer(std::string_view name);

} // namespace content
