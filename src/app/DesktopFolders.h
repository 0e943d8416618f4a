#pragma once

#include <filesystem>

namespace app {

// A folder of the player's from the desktop's user folders: $XDG_<NAME>_DIR when set to an absolute path,
// else its line in $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/<fallback>.
// E.g. userFolder("PICTURES", "Pictures").
std::filesystem::path userFolder(const char* name, const char* fallback);

// The file of a screenshot or a video taken now: volantis-2027-01-04-131500.<extension> in `folder` (with
// -2, -3 ... when that name is taken).
std::filesystem::path timestampedFile(const std::filesystem::path& folder, const char* extension);

} // namespace app
