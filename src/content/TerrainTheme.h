#pragma once

#include "platform/math/Color.h"

#include <array>

namespace engine {
struct RenderSettings;
}

namespace content {

// The look of a stage's ground: height profile, ground colours, water, sky and fog.
enum class TerrainTheme { Woodlands, Desert, LonelyIsland, Alpine, Arctic, Asia };

constexpr std::array<const char*, 6> enumNames(TerrainTheme) {
    return {"Woodlands", "Desert", "LonelyIsland", "Alpine", "Arctic", "Asia"};
}

// The sky and light that go with a theme.
struct ThemePalette {
    engine::Color skyTop;
    engine::Color skyHorizon;
    engine::Color fogColor;
    engine::Color ambientColor;
    float ambientIntensity = 1.0f;
    float fogStart = 300.0f;
    float fogEnd = 3000.0f;
};

ThemePalette themePalette(TerrainTheme theme);

// Puts the palette's day colours, ambient light and fog into a scene's render settings (fog is switched on).
void applyThemePalette(const ThemePalette& palette, engine::RenderSettings& settings);

} // namespace content
