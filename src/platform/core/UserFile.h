#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps one of the player's files: $<xdgVariable>/volantis/<name> when the variable holds an
// absolute path (a relative one is invalid by the XDG rules and is ignored), else
// $HOME/<homeFolder>/volantis/<name>, else <name> in the working folder.
std::filesystem::path userFile(const char* xdgVariable, const std::filesystem::path& homeFolder,
                               const char* name);

} // namespace engine
