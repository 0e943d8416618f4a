#pragma once

#include "platform/core/AssetLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture with its size in pixels (the overlay maths uses the sizes). Row 0 is the top row.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4
    bool repeat = false;            // wrap texture coordinates (ladders, tiled ground)
};

using TextureLibrary = AssetLibrary<Texture>;

} // namespace engine
