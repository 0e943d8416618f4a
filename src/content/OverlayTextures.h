#pragma once

#include "platform/render/Texture.h"

#include <memory>
#include <string_view>
#include <vector>

namespace content {

// One overlay picture: its registered name and pixel size.
struct OverlayTextureInfo {
    std::string_view name;
    int width;
    int height;
};

// Every HUD and menu picture the content code draws, with its size.
const std::vector<OverlayTextureInfo>& overlayTextures();

// Draws the named picture (transparent background; "white" is solid), or null for a name not in the list.
std::shared_ptr<engine::Texture> drawOverlayTexture(std::string_view name);

} // namespace content
