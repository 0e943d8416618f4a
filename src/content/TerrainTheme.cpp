/*
 * Holds the fixed sky, fog and ambient values of the terrain themes and copies such a set into a
 * scene's render settings. themePalette() is a plain lookup that returns by value, and
 * applyThemePalette() takes any palette, so a caller can adjust one between the two calls.
 */
#include "content/TerrainTheme.h"

#include "platform/render/RenderSettings.h"

namespace content {

ThemePalette themePalette(TerrainTheme theme) {
    using C = engine::Color;
    // The braces fill ThemePalette by position: four colours, then ambientIntensity, fogStart and
    // fogEnd. Reordering fields of the same type in the struct would still compile and silently
    // swap colours or distances here.
    switch (theme) {
    case TerrainTheme::Woodlands:
        return {C{0.25f, 0.45f, 0.8f},
                C{0.7f, 0.82f, 0.92f},
                C{0.66f, 0.76f, 0.82f},
                C{0.5f, 0.56f, 0.5f},
                1.0f,
                400.0f,
                3200.0f};
    case TerrainTheme::Desert:
        return {C{0.3f, 0.5f, 0.85f},
                C{0.95f, 0.85f, 0.68f},
                C{0.9f, 0.8f, 0.64f},
                C{0.62f, 0.55f, 0.45f},
                1.1f,
                500.0f,
                3600.0f};
    case TerrainTheme::LonelyIsland:
        return {C{0.12f, 0.42f, 0.85f},
                C{0.62f, 0.85f, 0.95f},
                C{0.6f, 0.8f, 0.9f},
                C{0.48f, 0.58f, 0.64f},
                1.05f,
                600.0f,
                4000.0f};
    case TerrainTheme::Alpine:
        return {C{0.18f, 0.36f, 0.75f},
                C{0.75f, 0.85f, 0.95f},
                C{0.78f, 0.84f, 0.9f},
                C{0.5f, 0.55f, 0.62f},
                1.0f,
                350.0f,
                3000.0f};
    case TerrainTheme::Arctic:
        return {C{0.4f, 0.55f, 0.78f},
                C{0.86f, 0.9f, 0.95f},
                C{0.85f, 0.9f, 0.95f},
                C{0.62f, 0.68f, 0.78f},
                1.15f,
                250.0f,
                2600.0f};
    case TerrainTheme::Asia:
        return {C{0.35f, 0.5f, 0.78f},
                C{0.92f, 0.82f, 0.78f},
                C{0.82f, 0.8f, 0.78f},
                C{0.52f, 0.55f, 0.5f},
                1.0f,
                300.0f,
                2800.0f};
    }
    // Reached only when the value matches no case above. The recursion ends after one step because
    // Woodlands has its own case.
    return themePalette(TerrainTheme::Woodlands);
}

void applyThemePalette(const ThemePalette& palette, engine::RenderSettings& settings) {
    settings.skyTop = palette.skyTop;
    settings.skyHorizon = palette.skyHorizon;
    // Fog is forced on because the colour and distances below belong to the theme's look.
    settings.fog = true;
    settings.fogColor = palette.fogColor;
    settings.fogStart = palette.fogStart;
    settings.fogEnd = palette.fogEnd;
    settings.ambientColor = palette.ambientColor;
    settings.ambientIntensity = palette.ambientIntensity;
}

} // namespace content
