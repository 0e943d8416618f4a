/*
 * Holds each overlay texture to a fixed pixel size and to an alpha channel with clear, partly
 * covered and, where needed, solid pixels. One table of names and sizes feeds both the
 * parameterised test and the check that the content lists exactly these textures. Pixels are read
 * through a small alpha helper once the sizes are known to agree, and the repeating texture gets a
 * further test of its seam.
 */
#include "content/ContentAssets.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Size {
    std::string name;
    int width, height;
    // GoogleTest finds this by argument-dependent lookup and prints the name for a parameter,
    // where it would otherwise dump the struct's bytes.
    friend void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }
};

// The pixel sizes overlay layouts are built around.
const std::vector<Size> ContractSizes = {
    {"crosshair", 64, 64},
    {"crosshair_cockpit", 96, 96},
    {"target_marker", 48, 48},
    {"target_marker_ally", 48, 48},
    {"lock_on", 64, 64},
    {"hud_arrow", 32, 32},
    {"hit_marker", 40, 40},
    {"horizon_line", 512, 16},
    {"pitch_ladder", 256, 128},
    {"radar_frame", 256, 256},
    {"compass", 128, 128},
    {"blip_enemy", 16, 16},
    {"blip_ally", 16, 16},
    {"blip_enemy_marked", 16, 16},
    {"blip_ally_marked", 16, 16},
    {"blip_player", 16, 16},
    {"white", 8, 8},
    {"button_round", 128, 128},
    {"boost_bar", 256, 32},
    {"health_bar", 256, 32},
    {"icon_gun", 96, 96},
    {"icon_rocket", 96, 96},
    {"icon_missile", 96, 96},
    {"icon_nuke", 96, 96},
    {"icon_boost", 96, 96},
    {"icon_pause", 96, 96},
};

std::shared_ptr<const engine::Texture> texture(const std::string& name) {
    content::registerContentAssets();
    return engine::TextureLibrary::instance().find(name);
}

// Rows are stored one after another with four bytes per pixel, alpha last. In a texture 64 wide, x
// = 2, y = 1 reads byte (64 + 2) * 4 + 3 = 267. The caller keeps x and y in range.
int alphaAt(const engine::Texture& t, int x, int y) {
    return t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3];
}

class OverlayTextureTest : public ::testing::TestWithParam<Size> {};

TEST_P(OverlayTextureTest, HasItsSizeAndASmoothShapeOnClearGround) {
    const Size& s = GetParam();
    const auto t = texture(s.name);
    ASSERT_TRUE(t) << s.name;
    EXPECT_EQ(t->name, s.name);
    ASSERT_EQ(t->width, s.width);
    ASSERT_EQ(t->height, s.height);
    // Asserted before any pixel is read, because the loops below index by width and height: 64 by
    // 64 needs 16384 bytes.
    ASSERT_EQ(t->rgba.size(), static_cast<std::size_t>(s.width * s.height * 4));
    // Only the pitch ladder may repeat; any other texture with the flag set fails.
    EXPECT_EQ(t->repeat, s.name == "pitch_ladder");

    int clear = 0, partial = 0, solid = 0;
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const int a = alphaAt(*t, x, y);
            (a == 0 ? clear : a == 255 ? solid : partial)++;
        }
    // A plain fill has no edges or background, so it must be fully opaque and skips the checks
    // below.
    if (s.name == "white") {
        EXPECT_EQ(solid, s.width * s.height);
        return;
    }
    EXPECT_GT(partial + solid, 0) << "nothing drawn";
    EXPECT_GT(partial, 0) << "edges are not anti-aliased";
    EXPECT_GT(clear, 0) << "no transparent background";
    // The corners are background.
    for (auto [x, y] : {std::pair{0, 0}, {s.width - 1, 0}, {0, s.height - 1}, {s.width - 1, s.height - 1}})
        EXPECT_EQ(alphaAt(*t, x, y), 0) << s.name << " corner " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Contract, OverlayTextureTest, ::testing::ValuesIn(ContractSizes),
                         [](const ::testing::TestParamInfo<Size>& p) { return p.param.name; });

TEST(OverlayTexturesTest, ListedNamesAreTheContract) {
    std::vector<std::string> expected;
    for (const Size& s : ContractSizes) expected.push_back(s.name);
    auto listed = content::contentTextureNames();
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    // Sorted vectors, not sets, are compared, so a name listed twice fails too.
    EXPECT_EQ(listed, expected);
}

TEST(OverlayTexturesTest, PitchLadderTilesWithoutASeam) {
    const auto t = texture("pitch_ladder");
    // The rung on the seam is split between the top and bottom rows: each column shows the same there.
    int drawn = 0;
    for (int x = 0; x < t->width; ++x) {
        // Allows a difference of 8 out of 255 between the two rows that meet when the texture
        // repeats.
        EXPECT_NEAR(alphaAt(*t, x, 0), alphaAt(*t, x, t->height - 1), 8) << "column " << x;
        drawn += alphaAt(*t, x, 0) > 0;
    }
    // Two blank rows would match as well, so the rung must really be there.
    EXPECT_GT(drawn, 0);
}

} // namespace
