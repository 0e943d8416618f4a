/*
 * Loads small scene texts and checks that their render block reaches the scene's settings, that
 * bad blocks are refused with a message naming the file and field, and that the renderer draws by
 * what was loaded. The load helper hands back a scene that is not yet active; the one test that
 * runs frames makes it active first. The last test works on a settings value alone and checks the
 * blend between night and day sky.
 */
#include "platform/render/RenderSettings.h"

#include "platform/PlatformTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/render/Light.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using testing::HasSubstr;

class RenderSettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<Scene> load(const std::string& text) {
        // The path is the name that error messages must quote; the text itself comes from the
        // argument.
        return loadSceneText(engine, text, "Test", "data/scenes/Test.json");
    }
    std::string errorLoading(const std::string& text) {
        try {
            load(text);
        } catch (const DataError& e) {
            return e.what();
        }
        // A text that loads after all gives this string, so the matcher fails with something
        // readable. Exceptions other than DataError pass through and fail the test.
        return "(no error)";
    }

    Engine engine;
};

TEST_F(RenderSettingsTest, RenderBlockSetsTheNamedFieldsAndKeepsTheRest) {
    // A "comment" key is accepted inside the block, although other unknown names are errors, as
    // the next test shows.
    auto scene = load(R"json({ "render": { "ambientIntensity": 0.4, "fog": false, "fogColor": "#FF0000",
                                         "skyBlend": 0.25, "comment": "dusk" },
                              "objects": [] })json");
    const RenderSettings& s = renderSettings(*scene);
    EXPECT_FLOAT_EQ(s.ambientIntensity, 0.4f);
    EXPECT_FALSE(s.fog);
    EXPECT_EQ(s.fogColor, Color::red());
    EXPECT_FLOAT_EQ(s.skyBlend, 0.25f);
    // Comparing with a default-made value rather than fixed numbers keeps the test valid when the
    // defaults change.
    const RenderSettings defaults;
    EXPECT_EQ(s.ambientColor, defaults.ambientColor);
    EXPECT_FLOAT_EQ(s.fogEnd, defaults.fogEnd);
    EXPECT_EQ(s.skyTop, defaults.skyTop);

    auto plain = load(R"json({ "objects": [] })json");
    EXPECT_FLOAT_EQ(renderSettings(*plain).ambientIntensity, defaults.ambientIntensity);
    EXPECT_TRUE(renderSettings(*plain).fog);
}

TEST_F(RenderSettingsTest, BadRenderBlockStopsLoadingNamingFileAndField) {
    // The texts are matched as substrings. For skyTop just the file and field are pinned, leaving
    // the wording after them free.
    const std::pair<const char*, const char*> cases[] = {
        {R"json({ "render": { "fogg": true } })json", "data/scenes/Test.json: render.fogg: no such field"},
        {R"json({ "render": { "fogStart": "far" } })json",
         "data/scenes/Test.json: render.fogStart: expected a number"},
        {R"json({ "render": { "skyTop": [1, 2] } })json", "data/scenes/Test.json: render.skyTop: "},
        {R"json({ "render": 3 })json", "data/scenes/Test.json: render: expected an object"},
        {R"json({ "renders": {} })json", "data/scenes/Test.json: unknown top-level key \"renders\""},
    };
    for (auto [text, message] : cases) EXPECT_THAT(errorLoading(text), HasSubstr(message)) << text;
}

TEST_F(RenderSettingsTest, SceneFileDrivesTheRenderer) {
    // Component types have to be registered before the load, since the scene text refers to them
    // by name.
    registerPlatformTypes();
    engine.scenes().setActive(load(R"json({ "render": { "ambientColor": [1, 1, 1], "ambientIntensity": 0.25 },
        "objects": [
          { "name": "Cam", "components": [ { "type": "Camera" } ] },
          { "name": "Lamp", "components": [ { "type": "Light", "lightType": "Point", "intensity": 3 } ] },
          { "name": "Sun", "rotation": [90, 0, 0], "components": [ { "type": "Light", "intensity": 0.7 } ] },
          { "name": "Box", "components": [ { "type": "MeshRenderer", "mesh": "rendertest_absent", "visible": false },
                                           { "type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 9]] },
                                           { "type": "TrailRenderer", "time": 2 } ] } ] })json"));
    auto& renderer = engine.system<RenderSystem>();
    engine.frame(0.1f);
    engine.frame(0.1f);
    auto* backend = dynamic_cast<NullRenderBackend*>(&renderer.backend());
    ASSERT_NE(backend, nullptr);
    ASSERT_EQ(backend->lastFrame().cameras.size(), 1u);
    const auto& cam = backend->lastFrame().cameras[0];
    // Ambient colour times intensity: 1 * 0.25.
    EXPECT_FLOAT_EQ(cam.ambient.r, 0.25f);
    // The lamp comes first in the file but is a point light. The sun gives no lightType and so
    // relies on directional being the default.
    EXPECT_FLOAT_EQ(cam.lighting.lightIntensity, 0.7f); // the point lamp is not the sun
    EXPECT_NEAR(cam.lightDirection.y, -1.0f, 1e-5f);
    // visible: false belongs to the mesh renderer alone; the line and trail on the same object
    // still draw.
    EXPECT_EQ(cam.lines, 1);
    EXPECT_EQ(cam.trails, 1);
    EXPECT_EQ(cam.meshes, 0);
}

TEST_F(RenderSettingsTest, SkyColoursBlendFromNightToDay) {
    RenderSettings s;
    s.nightSkyTop = {0, 0, 0, 1};
    s.skyTop = {1, 0.5f, 0, 1};
    s.nightSkyHorizon = {0, 0, 1, 1};
    s.skyHorizon = {1, 1, 1, 1};
    // The blend is held to the range 0..1, so 3.0 gives the full day colour. At 0.5 the top is (1,
    // 0.5, 0) halved, which is (0.5, 0.25, 0).
    const std::pair<float, Color> tops[] = {
        {0.0f, {0, 0, 0, 1}}, {0.5f, {0.5f, 0.25f, 0, 1}}, {1.0f, {1, 0.5f, 0, 1}}, {3.0f, {1, 0.5f, 0, 1}}};
    for (auto [blend, top] : tops) {
        s.skyBlend = blend;
        EXPECT_EQ(s.blendedSkyTop(), top) << blend;
    }
    s.skyBlend = 0.5f;
    // Halfway from (0,0,1) to (1,1,1): red and green rise to 0.5 while blue is 1 at both ends.
    EXPECT_EQ(s.blendedSkyHorizon(), Color(0.5f, 0.5f, 1.0f, 1.0f));
}

} // namespace
