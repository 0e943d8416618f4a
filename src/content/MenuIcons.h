#pragma once

#include "content/OverlayTextures.h"

#include <memory>
#include <string_view>
#include <vector>

namespace content {

// The menu's pictures: shop icons (96x96), the carousel's arrows, and a 256x144 view of each stage's
// landscape for its slide. All on a transparent ground with rounded corners. The currency icons are the
// reward panels' pictures ("icon_coin", "icon_diamond", "icon_red_diamond").
const std::vector<OverlayTextureInfo>& menuIcons();

// Draws the named menu picture, or null for a name not in the list.
std::shared_ptr<engine::Texture> drawMenuIcon(std::string_view name);

} // namespace content
