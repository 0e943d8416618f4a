#pragma once

#include <string>
#include <vector>

namespace content {

// Registers every built-in mesh, overlay texture and sound clip under its name in the engine's asset
// libraries. Assets are made the first time something asks for them, so this is cheap; calling it again
// changes nothing.
void registerContentAssets();

// The names registerContentAssets() registers, by library.
std::vector<std::string> contentMeshNames();
std::vector<std::string> contentTextureNames();
std::vector<std::string> contentClipNames();

} // namespace content
