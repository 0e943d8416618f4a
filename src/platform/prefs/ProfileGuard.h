#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Before a profile is opened: is the file at `file` one the store may repair (move aside when damaged, or
// start a new profile in)? Anything the player points the game at that is not a profile of ours (a
// document, a folder, a device, another program's database) is never moved or written.
//
// Nothing there yet, or a file in `ownFolder` (where the game keeps its own profile, so whatever lies
// there is the game's to repair): nullopt. Elsewhere: an SQLite database holding this game's profile, or a
// new one with nothing in it yet (a session killed as it created it), is nullopt too; anything else gives
// the reason in a few words ("it is not an SQLite database", "it is a directory"). Only reads.
std::optional<std::string> foreignProfileReason(const std::filesystem::path& file,
                                                const std::filesystem::path& ownFolder);

// The application id a profile carries in its SQLite header.
constexpr int ProfileApplicationId = 0x566f6c61;

} // namespace engine
