#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps one of the player's files: $<xdgVariable>/volantis/<name> when the variable holds an
// absolute path (a relative one is invalid by the XDG rules and is ignored), else
// $HOME/<homeFolder>/volantis/<name>, else <name> in the working folder.
std::filesystem::path userFile(const char* xdgVariable, const std::filesystem::path& homeFolder,
                               const char* name);

// Saves a player's config file: a file that did not read (`keepBadFile`, cleared here) is first moved aside
// to <path>.bad with one log line starting with `what`, then `text` is written beside and renamed over, so a
// crash mid-write leaves the old file whole. False, with `error` set, when the file could not be written.
bool saveUserFile(const std::filesystem::path& path, bool& keepBadFile, std::string_view what,
                  const std::string& text, std::string& error);

} // namespace engine
