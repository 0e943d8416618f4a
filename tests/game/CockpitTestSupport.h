#pragma once

// Shared pieces of the input, camera and overlay tests: a fixed screen size, overlay textures of known
// (odd) sizes, and reading back what the overlay pass drew.

#include "FlightTestSupport.h"

#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Overlay.h"

#include <memory>
#include <string>
#include <vector>

namespace cockpittest {

// Odd sizes, so that a float half where an integer half belongs shows up as a half-pixel error.
struct TestTexture {
    const char* name;
    int width;
    int height;
};
inline constexpr TestTexture Textures[] = {
    {"test_crosshair", 33, 17},   {"test_crosshair_in", 45, 21}, {"test_marker", 25, 25},
    {"test_marker_ally", 31, 13}, {"test_hline", 301, 9},        {"test_ladder", 151, 64},
    {"test_blip", 16, 16},        {"test_blip_ally", 10, 10},    {"test_frame", 64, 64},
    {"test_compass", 41, 41},
};

inline void registerTestTextures() {
    for (const TestTexture& t : Textures) {
        auto tex = std::make_shared<engine::Texture>();
        tex->name = t.name;
        tex->width = t.width;
        tex->height = t.height;
        tex->rgba.assign(static_cast<std::size_t>(t.width * t.height * 4), 255);
        engine::TextureLibrary::instance().add(t.name, tex);
    }
}

// Sets the screen size for one test and puts the default back afterwards.
class ScreenSize {
public:
    ScreenSize(int w, int h) { engine::Screen::setSize(w, h); }
    ~ScreenSize() { engine::Screen::setSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight); }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;
};

// Sets the player's interface size for one test and puts 1 back afterwards.
class UiScale {
public:
    explicit UiScale(float scale) { engine::Screen::setUiScale(scale); }
    ~UiScale() { engine::Screen::setUiScale(1.0f); }
    UiScale(const UiScale&) = delete;
    UiScale& operator=(const UiScale&) = delete;
};

// A command's corners on screen are those of `rect` grown by `factor` about `pivot`.
inline void expectScaled(const engine::OverlayCommand& c, const engine::Rect& rect, engine::Vector2 pivot,
                         float factor, float tolerance = 1e-2f) {
    const engine::Vector2 want[4] = {{rect.xMin(), rect.yMin()},
                                     {rect.xMax(), rect.yMin()},
                                     {rect.xMax(), rect.yMax()},
                                     {rect.xMin(), rect.yMax()}};
    const auto got = c.corners();
    for (int i = 0; i < 4; ++i) {
        const engine::Vector2 w = pivot + (want[i] - pivot) * factor;
        EXPECT_NEAR(got[i].x, w.x, tolerance) << "corner " << i;
        EXPECT_NEAR(got[i].y, w.y, tolerance) << "corner " << i;
    }
}

// A flight scene on a 1920 x 1080 screen whose overlay is reset at every frame's overlay pass.
class CockpitFixture : public flighttest::FlightFixture {
public:
    ScreenSize screen{1920, 1080};

    CockpitFixture() {
        registerTestTextures();
        engine::Overlay::of(engine);
    }

    const std::vector<engine::OverlayCommand>& drawn() { return engine::Overlay::of(engine).commands(); }

    std::vector<engine::OverlayCommand> drawnWith(const std::string& texture) {
        std::vector<engine::OverlayCommand> out;
        for (const auto& c : drawn())
            if (c.texture == texture) out.push_back(c);
        return out;
    }
};

inline void expectRect(const engine::Rect& actual, const engine::Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace cockpittest
