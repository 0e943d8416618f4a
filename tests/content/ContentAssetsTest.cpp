/*
 * Holds the registered meshes and sounds to a hand-written list of names, and the meshes to
 * geometric limits as well. The mesh list drives both a comparison with the registered names and a
 * parameterised test, so a name added to it gets the seal and winding checks without further code.
 * The shape tests fetch meshes through one helper that registers the content first, which lets
 * each of them run alone or in any order.
 */
#include "content/ContentAssets.h"
#include "content/MeshChecks.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

using engine::Color;
using engine::Mesh;
using engine::Vector3;

// The names scene data and game code use; this list is the contract, not a copy of the registration code.
std::vector<std::string> contractMeshes() {
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) names.push_back("player_aircraft_" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) names.push_back("enemy_aircraft_" + std::to_string(i));
    for (const char* n : {"drone", "missile", "rocket", "bullet_tracer", "shell_casing", "coin", "diamond",
                          "portal_ring", "bird", "debris_1", "debris_2", "debris_3", "cube", "sphere"})
        names.emplace_back(n);
    return names;
}

// Checked in one direction only: each name here must be registered, but a registered clip that is
// absent from this list fails nothing.
const std::vector<std::string> ContractClips = {
    "gun",          "rocket",       "missile",     "explosion",   "explosion_small", "pickup",     "coin",
    "boost",        "click",        "level_up",    "empty",       "engine",          "wind",       "warn_pullup",
    "warn_missile", "warn_low",     "hit_marker",  "music_hangar", "music_pad",      "music_drums", "music_bass",
    "music_lead",   "sting_clear",  "sting_death"};

std::shared_ptr<const Mesh> mesh(const std::string& name) {
    content::registerContentAssets();
    return engine::MeshLibrary::instance().find(name);
}

// The colour covering the most surface.
Color dominantColor(const Mesh& m) {
    // Keyed by exact colour values, so two shades that differ in the last bit are summed apart.
    std::map<std::tuple<float, float, float>, float> area;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Color c = m.colors[m.indices[t]];
        // The cross product's length is twice the triangle's area (legs of 1 and 1 give 1, not
        // 0.5). The factor is the same for every triangle, so the ranking holds. The first
        // corner's colour stands for the whole triangle.
        area[{c.r, c.g, c.b}] += contenttest::faceCross(m, t).length();
    }
    // Needs a mesh with at least one triangle, as the result is dereferenced. On a tie the lowest
    // colour in key order wins: red first, then green, then blue.
    const auto best = std::max_element(area.begin(), area.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return {std::get<0>(best->first), std::get<1>(best->first), std::get<2>(best->first)};
}

TEST(ContentAssetsTest, RegistersEveryContractName) {
    content::registerContentAssets();
    for (const std::string& n : contractMeshes())
        EXPECT_TRUE(engine::MeshLibrary::instance().contains(n)) << n;
    for (const std::string& n : ContractClips)
        EXPECT_TRUE(engine::AudioClipLibrary::instance().contains(n)) << n;
    // Textures are checked with their sizes in the texture tests; the listed names cover the contract.
    const auto meshes = content::contentMeshNames();
    const auto contract = contractMeshes();
    // Comparing sets ignores order and catches both a missing mesh and one registered without
    // being in the contract.
    EXPECT_EQ(std::set<std::string>(meshes.begin(), meshes.end()),
              std::set<std::string>(contract.begin(), contract.end()));
}

TEST(ContentAssetsTest, RegisteringAgainKeepsWhatWasMade) {
    content::registerContentAssets();
    const auto before = engine::MeshLibrary::instance().find("cube");
    const auto clip = engine::AudioClipLibrary::instance().find("click");
    content::registerContentAssets();
    // Compares pointers, not contents: a second registration that built an equal mesh anew would
    // fail here.
    EXPECT_EQ(engine::MeshLibrary::instance().find("cube"), before);
    EXPECT_EQ(engine::AudioClipLibrary::instance().find("click"), clip);
}

class NamedMeshTest : public ::testing::TestWithParam<std::string> {};

TEST_P(NamedMeshTest, IsDrawableSealedAndOutward) {
    const auto m = mesh(GetParam());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, GetParam());
    contenttest::expectWellFormed(*m);
    contenttest::expectClosedOutward(*m);
    const std::size_t triangles = m->indices.size() / 3;
    // A ceiling on triangles for each mesh, from the cube to the aircraft.
    EXPECT_LE(triangles, 2500u);
}

// The mesh name becomes the test's name suffix, so contract names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Contract, NamedMeshTest, ::testing::ValuesIn(contractMeshes()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

std::vector<std::string> aircraftNames() {
    std::vector<std::string> names;
    // Picks by substring, so the player and enemy aircraft both match: 10 + 4 = 14 names.
    for (const std::string& n : contractMeshes())
        if (n.find("aircraft") != std::string::npos) names.push_back(n);
    return names;
}

TEST(AircraftMeshTest, NoseForwardFinsUpAboutTenUnitsLong) {
    for (const std::string& name : aircraftNames()) {
        const auto m = mesh(name);
        ASSERT_TRUE(m);
        const float length = m->boundsMax.z - m->boundsMin.z;
        EXPECT_GT(length, 8.5f) << name;
        EXPECT_LT(length, 12.5f) << name;
        // The frontmost point is the nose on the centre line; the highest is the tail fin, at the back.
        const auto front = std::max_element(m->positions.begin(), m->positions.end(),
                                            [](Vector3 a, Vector3 b) { return a.z < b.z; });
        const auto top = std::max_element(m->positions.begin(), m->positions.end(),
                                          [](Vector3 a, Vector3 b) { return a.y < b.y; });
        EXPECT_LT(std::fabs(front->x), 0.3f) << name;
        // Negative z is behind the origin, since the nose is the point of greatest z.
        EXPECT_LT(top->z, 0.0f) << name;
        EXPECT_GT(top->y, 1.0f) << name;
        // Left and right sides match.
        EXPECT_FLOAT_EQ(m->boundsMin.x, -m->boundsMax.x) << name;
    }
}

TEST(AircraftMeshTest, EveryAircraftHasItsOwnShapeAndPaint) {
    const auto names = aircraftNames();
    for (std::size_t a = 0; a < names.size(); ++a) {
        // Starting at a + 1 visits each pair once: 14 aircraft give 91 pairs.
        for (std::size_t b = a + 1; b < names.size(); ++b) {
            const auto ma = mesh(names[a]), mb = mesh(names[b]);
            EXPECT_NE(ma->positions, mb->positions) << names[a] << " and " << names[b] << " have one shape";
            // Fails only if both corners of the bounds agree; a difference in one coordinate of
            // either is enough to pass.
            EXPECT_FALSE(ma->boundsMin == mb->boundsMin && ma->boundsMax == mb->boundsMax)
                << names[a] << " and " << names[b] << " have one outline";
            EXPECT_NE(dominantColor(*ma), dominantColor(*mb))
                << names[a] << " and " << names[b] << " share paint";
        }
    }
}

TEST(PropMeshTest, ShapesMatchWhatTheGameExpects) {
    const auto tracer = mesh("bullet_tracer");
    const Vector3 t = tracer->boundsMax - tracer->boundsMin;
    // Measured against the thicker of the two cross dimensions: a streak 0.1 thick must be longer
    // than 2.
    EXPECT_GT(t.z, 20.0f * std::max(t.x, t.y)); // a thin streak along z

    const auto coin = mesh("coin");
    const Color gold = dominantColor(*coin);
    EXPECT_GT(gold.r, gold.g);
    EXPECT_GT(gold.g, gold.b); // gold, not grey
    EXPECT_NEAR(coin->boundsMax.x, 1.0f, 0.05f);
    EXPECT_LT(coin->boundsMax.z - coin->boundsMin.z, 0.3f); // a flat disc facing z

    const Color red = dominantColor(*mesh("diamond"));
    // A ratio, so brightness does not matter: with green at 0.2, red must exceed 0.6.
    EXPECT_GT(red.r, 3.0f * red.g);

    for (const char* convex : {"cube", "sphere", "diamond"}) {
        const auto m = mesh(convex);
        // The inside point lies on the vertical axis at half height, so a shape need not be
        // centred on y = 0.
        contenttest::expectFacesAwayFrom(*m, Vector3(0.0f, (m->boundsMin.y + m->boundsMax.y) * 0.5f, 0.0f));
    }
    EXPECT_EQ(mesh("cube")->boundsMax, Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(mesh("sphere")->boundsMax.y, 0.5f, 1e-5f);

    // The portal is a ring with a hole to fly through.
    const auto ring = mesh("portal_ring");
    // Dropping z measures each vertex from the z axis, the line of flight through the ring.
    for (const Vector3& p : ring->positions) ASSERT_GT(Vector3(p.x, p.y, 0.0f).length(), 8.0f);
}

} // namespace
