#pragma once

#include "platform/render/Texture.h"

#include <memory>

namespace content {

// The game's own icon: a light aircraft climbing across a sky-blue rounded square, drawn at any size (the
// window's icon, and the desktop icons the build writes in the usual sizes). Shapes are laid out on a
// 256-unit grid and scaled, so every size is the same picture.
std::shared_ptr<engine::Texture> drawAppIcon(int size);

} // namespace content
