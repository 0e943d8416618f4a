/*
 * Runs whole frames against a backend that records what it is given instead of drawing, then
 * checks the record. The usual path is to build objects in the scene, call run, and read
 * lastFrame, which holds one entry per camera with its view, lighting, meshes, ribbons and
 * particles. Each run records a new frame, so values must be fetched again after it. Other tests
 * follow the steps round the cameras: the overlay pass, the end of the frame and the screenshot
 * taken there. For those that need pixels, a small backend with a fixed picture takes the
 * recorder's place.
 */
#include "platform/render/RenderTestSupport.h"

#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"

#include <gmock/gmock.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace engine;
using rendertest::RenderFixture;
using testing::ElementsAre;

class RenderSystemTest : public RenderFixture {
protected:
    // The mesh must be known by name before a frame runs, or the renderers would be skipped as
    // having an unknown mesh.
    void SetUp() override { rendertest::registerTriangle("rendertest_tri"); }

    MeshRenderer& addMesh(SceneObject& o) {
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.mesh = "rendertest_tri";
        return r;
    }
};

TEST_F(RenderSystemTest, SkipsInactiveObjectsAndDisabledOrInvisibleRenderers) {
    addCamera("Cam");
    addMesh(scene().createObject("Shown")).color = Color::red();
    addMesh(scene().createObject("Invisible")).visible = false;
    addMesh(scene().createObject("Disabled")).setEnabled(false);
    SceneObject& inactive = scene().createObject("Inactive");
    addMesh(inactive);
    // This child is active itself and is hidden through its parent, so the check has to follow the
    // hierarchy and not just the object's own flag.
    addMesh(scene().createObject("ChildOfInactive", &inactive));
    inactive.setActive(false);

    SceneObject& lineObject = scene().createObject("Line");
    LineRenderer& line = lineObject.addComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {0, 0, 10}};
    SceneObject& hiddenLine = scene().createObject("HiddenLine");
    hiddenLine.addComponent<LineRenderer>().positions = {{0, 0, 0}, {1, 0, 0}};
    hiddenLine.setActive(false);
    LineRenderer& offLine = scene().createObject("OffLine").addComponent<LineRenderer>();
    offLine.positions = {{0, 0, 0}, {1, 0, 0}};
    offLine.setEnabled(false);
    // One point makes no segment, so this line is left out even though it is enabled.
    scene().createObject("OnePoint").addComponent<LineRenderer>().positions = {{0, 0, 0}};

    run(1);
    ASSERT_EQ(lastFrame().cameras.size(), 1u);
    const auto& cam = lastFrame().cameras[0];
    // Only "Shown" passes; each other mesh object fails for a different reason.
    EXPECT_EQ(cam.meshes, 1);
    ASSERT_EQ(cam.meshDraws.size(), 1u);
    EXPECT_EQ(cam.meshDraws[0].mesh, "rendertest_tri");
    EXPECT_EQ(cam.meshDraws[0].color, Color::red());
    EXPECT_EQ(cam.lines, 1);

    // Switching them back on brings them back.
    inactive.setActive(true);
    hiddenLine.setActive(true);
    run(1);
    // Shown, Inactive and its child make 3 meshes, and two lines bring the draw calls to 5. The
    // triangle count takes in just the meshes, one triangle each. The invisible, disabled and
    // one-point renderers stay out.
    EXPECT_EQ(lastFrame().cameras[0].meshes, 3);
    EXPECT_EQ(lastFrame().cameras[0].lines, 2);
    EXPECT_EQ(renderer.lastFrameStats().drawCalls, 5);
    EXPECT_EQ(renderer.lastFrameStats().triangles, 3);
}

TEST_F(RenderSystemTest, UnknownMeshIsSkippedAndReportedOnce) {
    addCamera("Cam");
    MeshRenderer& r = addMesh(scene().createObject("Ghost"));
    r.mesh = "rendertest_no_such_mesh";
    LogCapture log;
    // Three frames with the same missing name must give one log line, so the failed lookup is
    // remembered for that name.
    run(3);
    EXPECT_EQ(lastFrame().cameras[0].meshes, 0);
    EXPECT_THAT(log.lines(),
                ElementsAre("MeshRenderer on /Ghost: no mesh named \"rendertest_no_such_mesh\""));
    // Changing the name has to drop the remembered failure, or a renderer could not recover from a
    // wrong name.
    r.mesh = "rendertest_tri";
    run(1);
    EXPECT_EQ(lastFrame().cameras[0].meshes, 1) << "a new name is looked up again";
}

TEST_F(RenderSystemTest, ModelMatrixIsTheWorldPoseWithLossyScale) {
    addCamera("Cam");
    SceneObject& parent = scene().createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalRotation(Quaternion::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& child = scene().createObject("Child", &parent);
    child.transform().setLocalPosition({0, 1, 3});
    // Lossy scale is (2, 6, 2). The local position (0, 1, 3) is doubled to (0, 2, 6), turned to
    // (6, 2, 0) and moved to (16, 2, 0). The parent scales evenly, so there is no shear and
    // position, rotation and scale describe the pose exactly.
    child.transform().setLocalScale({1, 3, 1});
    addMesh(child);
    run(1);
    ASSERT_EQ(lastFrame().cameras[0].meshDraws.size(), 1u);
    const Matrix4& model = lastFrame().cameras[0].meshDraws[0].model;
    for (const Vector3& local :
         {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0.5f, 2, -1}}) {
        // The transform's own mapping is the reference, so the matrix must agree with what game
        // code sees.
        const Vector3 expected = child.transform().transformPoint(local);
        const Vector3 got = model.transformPoint(local);
        EXPECT_NEAR(got.x, expected.x, 1e-4f) << local;
        EXPECT_NEAR(got.y, expected.y, 1e-4f) << local;
        EXPECT_NEAR(got.z, expected.z, 1e-4f) << local;
    }
}

TEST_F(RenderSystemTest, CamerasRenderByDepthAndTheLastStaysCurrent) {
    // Cameras are made out of depth order on purpose, so that drawing in creation order would
    // fail.
    Camera& front = addCamera("Front", 5.0f);
    addCamera("Back", -1.0f);
    addCamera("Middle", 2.0f);
    addCamera("Disabled", 0.0f).setEnabled(false);
    Camera& onInactive = addCamera("OnInactive", 1.0f);
    onInactive.object().setActive(false);
    addCamera("AlsoMiddle", 2.0f); // same depth: creation order
    addMesh(scene().createObject("M"));

    // What the overlay pass sees as the current camera.
    const Camera* duringGui = nullptr;
    addProbe(scene().createObject("Gui"), "gui", false).on["onGui"] = [&](coretest::CoreProbe&) {
        duringGui = Camera::current();
    };
    run(1);

    std::vector<std::string> order;
    for (const auto& c : lastFrame().cameras) order.push_back(c.objectName);
    EXPECT_THAT(order, ElementsAre("Back", "Middle", "AlsoMiddle", "Front"));
    for (std::size_t i = 0; i < lastFrame().cameras.size(); ++i) {
        const auto& c = lastFrame().cameras[i];
        EXPECT_EQ(c.meshes, 1) << "every camera draws the scene";
        // The first camera clears everything and draws the sky. Later ones clear depth alone;
        // clearing colour as well would wipe out the pictures beneath them.
        EXPECT_EQ(c.view.clearDepthOnly, i > 0) << c.objectName;
        EXPECT_EQ(c.lighting.sky, i == 0) << c.objectName;
    }
    // Front has the greatest depth and draws last. It stays current through the overlay pass and
    // after the frame.
    EXPECT_EQ(duringGui, &front);
    EXPECT_EQ(Camera::current(), &front);
    // One mesh drawn by four cameras gives four entries: names are recorded per draw, not per
    // object.
    EXPECT_EQ(lastFrame().meshNames.size(), 4u);
}

TEST_F(RenderSystemTest, CameraViewCarriesMatricesAndTheScreenAspect) {
    Screen::setSize(1000, 500);
    Camera& cam = addCamera("Cam");
    cam.object().transform().setPositionAndRotation({0, 50, 0}, Quaternion::euler(10, 30, 0));
    cam.fieldOfView = 70.0f;
    run(1);
    // The static screen size is put back before the first assertion that can leave the test early.
    // The checks below read recorded values and are not affected.
    Screen::setSize(Screen::DefaultWidth, Screen::DefaultHeight);
    ASSERT_EQ(lastFrame().cameras.size(), 1u);
    const CameraView& v = lastFrame().cameras[0].view;
    EXPECT_EQ(v.camera, &cam);
    // 1000 / 500, taken from the screen and not set on the camera.
    EXPECT_FLOAT_EQ(v.aspect, 2.0f);
    EXPECT_EQ(lastFrame().width, 1000);
    EXPECT_EQ(lastFrame().height, 500);
    EXPECT_FLOAT_EQ(v.fieldOfView, 70.0f);
    // A point ahead of the camera projects to the centre.
    const Vector3 ndc = v.viewProjection.transformPoint(v.position + v.forward * 100.0f);
    EXPECT_NEAR(ndc.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-4f);
    // A step along the camera's right must move the point to the right on screen; a mirrored
    // projection would still pass the centre check above.
    const Vector3 right = v.viewProjection.transformPoint(v.position + v.forward * 100.0f + v.right * 10.0f);
    EXPECT_GT(right.x, 0.0f);
}

TEST_F(RenderSystemTest, SunIsTheFirstEnabledDirectionalLightReadEveryFrame) {
    addCamera("Cam");
    SceneObject& lamp = scene().createObject("Lamp");
    lamp.addComponent<Light>().type = LightType::Point;
    // A new light is directional by default, so this one would be chosen first if it were enabled.
    // The lamp before it is passed over for its type.
    scene().createObject("OffSun").addComponent<Light>().setEnabled(false);
    SceneObject& sunObject = scene().createObject("Sun");
    sunObject.transform().setRotation(Quaternion::euler(90, 0, 0)); // pitch 90: forward turns down
    Light& sun = sunObject.addComponent<Light>();
    sun.color = Color::yellow();
    sun.intensity = 0.3f;
    scene().createObject("LaterSun").addComponent<Light>().intensity = 9.0f;

    run(1);
    const SceneLighting* l = &lastFrame().cameras[0].lighting;
    EXPECT_NEAR(l->lightIntensity, 0.3f, 1e-6f);
    EXPECT_EQ(l->lightColor, Color::yellow());
    EXPECT_NEAR(l->lightDirection.y, -1.0f, 1e-5f);
    EXPECT_NEAR(lastFrame().cameras[0].lightDirection.y, -1.0f, 1e-5f);

    // Nothing announces the change, so it shows up just because the light is read afresh each
    // frame.
    sun.intensity = 0.8f;
    run(1);
    // The pointer is taken again because the run has recorded a new frame.
    l = &lastFrame().cameras[0].lighting;
    EXPECT_NEAR(l->lightIntensity, 0.8f, 1e-6f);

    sunObject.setActive(false);
    run(1);
    EXPECT_NEAR(lastFrame().cameras[0].lighting.lightIntensity, 9.0f, 1e-6f) << "the next sun takes over";
}

TEST_F(RenderSystemTest, AmbientFogAndSkyComeFromTheScenesSettings) {
    addCamera("Cam");
    RenderSettings& s = renderSettings(scene());
    // Ambient is colour times intensity, so green is 0.6 * 0.5 = 0.3.
    s.ambientColor = {0.4f, 0.6f, 0.8f, 1.0f};
    s.ambientIntensity = 0.5f;
    s.fog = true;
    s.fogStart = 10.0f;
    s.fogEnd = 20.0f;
    s.skyTop = {1, 1, 1, 1};
    s.nightSkyTop = {0, 0, 0, 1};
    s.skyHorizon = {0, 1, 0, 1};
    s.nightSkyHorizon = {0, 0, 1, 1};
    // A quarter of the way from night to day: the top becomes 0.25 grey, and the horizon goes from
    // blue (0,0,1) towards green (0,1,0), giving (0, 0.25, 0.75).
    s.skyBlend = 0.25f;
    run(1);
    const auto& cam = lastFrame().cameras[0];
    EXPECT_NEAR(cam.ambient.r, 0.2f, 1e-6f);
    EXPECT_NEAR(cam.ambient.g, 0.3f, 1e-6f);
    EXPECT_NEAR(cam.ambient.b, 0.4f, 1e-6f);
    EXPECT_TRUE(cam.lighting.fog);
    EXPECT_FLOAT_EQ(cam.lighting.fogStart, 10.0f);
    EXPECT_FLOAT_EQ(cam.lighting.fogEnd, 20.0f);
    EXPECT_EQ(cam.skyTop, Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(cam.skyHorizon, Color(0.0f, 0.25f, 0.75f, 1.0f));
    EXPECT_FLOAT_EQ(cam.lighting.lightIntensity, 0.0f) << "no sun: ambient light only";

    // The settings are changed through the same reference between frames and must take effect in
    // the next one without a reload.
    s.ambientIntensity = 1.0f;
    s.skyBlend = 1.0f;
    run(1);
    EXPECT_NEAR(lastFrame().cameras[0].ambient.g, 0.6f, 1e-6f);
    EXPECT_EQ(lastFrame().cameras[0].skyTop, Color::white());
}

TEST_F(RenderSystemTest, WithoutCamerasTheFrameStillBeginsAndEnds) {
    addMesh(scene().createObject("M"));
    // Counted from the present value, so the test does not depend on how many frames the setup may
    // have ended.
    const int before = backend().framesEnded();
    run(2);
    EXPECT_EQ(backend().framesEnded(), before + 2);
    EXPECT_TRUE(lastFrame().ended);
    EXPECT_TRUE(lastFrame().cameras.empty());
    // Meshes are submitted per camera, so without one the mesh in the scene is not drawn at all.
    EXPECT_TRUE(lastFrame().meshNames.empty());
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(RenderSystemTest, OverlayDrawersRunAfterTheGuiPassBeforeTheFrameEnds) {
    addCamera("Cam");
    std::vector<std::string> seen;
    addProbe(scene().createObject("Gui"), "gui", false).on["onGui"] = [&](coretest::CoreProbe&) {
        seen.push_back("onGui");
    };
    // The returned number is the handle for removing this drawer later. Its callback looks at the
    // frame being recorded, which must still be open, since anything drawn after the end would
    // miss the picture.
    const int first = renderer.addOverlayDrawer(
        [&] { seen.push_back(backend().lastFrame().ended ? "first:ended" : "first:open"); });
    renderer.addOverlayDrawer([&] { seen.push_back("second"); });
    run(1);
    EXPECT_THAT(seen, ElementsAre("onGui", "first:open", "second"));

    seen.clear();
    // Removing one drawer must leave the other in place.
    renderer.removeOverlayDrawer(first);
    run(1);
    EXPECT_THAT(seen, ElementsAre("onGui", "second"));
}

TEST_F(RenderSystemTest, SubmitsLiveParticlesLinesAndTrails) {
    addCamera("Cam");
    SceneObject& fxObject = scene().createObject("Fx");
    ParticleEffect& fx = fxObject.addComponent<ParticleEffect>();
    fx.burstCount = 4;
    fx.lifetime = 1.0f;
    fx.startSpeed = 0.0f;
    fx.startSize = 2.0f;
    fx.endSize = 0.0f;
    fx.additive = true;
    // Has a burst set but is not played, so it has no particles to submit.
    ParticleEffect& idle = scene().createObject("Idle").addComponent<ParticleEffect>();
    idle.burstCount = 4;

    LineRenderer& line = scene().createObject("Line").addComponent<LineRenderer>();
    line.width = 0.25f;
    line.startColor = Color::red();
    line.endColor = Color::blue();
    line.positions = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};

    SceneObject& mover = scene().createObject("Mover");
    TrailRenderer& trail = mover.addComponent<TrailRenderer>();
    trail.time = 1.0f;
    trail.startWidth = 2.0f;
    trail.endWidth = 0.0f;

    fx.play();
    for (int i = 1; i <= 3; ++i) {
        // The mover is placed before each frame, so that frame's trail point is at the new
        // position.
        mover.transform().setPosition({static_cast<float>(i), 0, 0});
        run(1, 0.25f);
    }
    const auto& cam = lastFrame().cameras[0];
    EXPECT_EQ(cam.particleEffects, 1) << "an effect with nothing out draws nothing";
    EXPECT_EQ(cam.particles, 4);
    ASSERT_EQ(cam.billboards.size(), 4u);
    // After 0.75 s of a 1 s life, the size is 2 * (1 - 0.75) = 0.5.
    EXPECT_NEAR(cam.billboards[0].size, 0.5f, 1e-5f) << "three quarters through its life";

    // The line is submitted before the trail, and the indices below rely on that order. The line's
    // middle point is halfway both by count and by length, hence the even mix of red and blue.
    ASSERT_EQ(cam.ribbons.size(), 2u);
    EXPECT_EQ(cam.ribbons[0].kind, RibbonKind::Line);
    ASSERT_EQ(cam.ribbons[0].points.size(), 3u);
    EXPECT_FLOAT_EQ(cam.ribbons[0].points[1].width, 0.25f);
    EXPECT_EQ(cam.ribbons[0].points[1].color, Color(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(cam.ribbons[0].points[2].color, Color::blue());

    const auto& t = cam.ribbons[1];
    EXPECT_EQ(t.kind, RibbonKind::Trail);
    // Points run from oldest to newest: x = 0, 1, 2, 3. The front one is the tail, with width 2 *
    // (1 - 0.75) = 0.5, and the back one is the head.
    ASSERT_EQ(t.points.size(), 4u) << "where it was added, then three frames";
    EXPECT_FLOAT_EQ(t.points.back().position.x, 3.0f);
    EXPECT_FLOAT_EQ(t.points.back().width, 2.0f) << "the head has the start width";
    EXPECT_NEAR(t.points.front().width, 0.5f, 1e-5f) << "the tail is 0.75 s old of 1 s";
    EXPECT_EQ(cam.trails, 1);
}

TEST_F(RenderSystemTest, ScreenshotWithoutPixelsFailsWithOneLine) {
    LogCapture log;
    // The recording backend has no picture to give, so saving must report failure, log one line
    // and leave no empty file behind.
    EXPECT_FALSE(renderer.saveScreenshot("unused.png"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists("unused.png"));
}

// Has a fixed picture to read back.
class PixelBackend : public NullRenderBackend {
public:
    // Two pixels in one row: opaque red, then blue with alpha 128, to show that transparency
    // survives. A single row says nothing about which way up the picture is stored.
    bool readPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override {
        width = 2;
        height = 1;
        rgba = {255, 0, 0, 255, 0, 0, 255, 128};
        return true;
    }
};

TEST_F(RenderSystemTest, RequestedScreenshotIsWrittenAsPngAtTheFramesEnd) {
    // The process id keeps test programs running side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("volantis_shot_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "frame.png";
    renderer.setBackend(std::make_unique<PixelBackend>());
    // The request is just noted here. The file must wait for the end of the next frame, when the
    // picture is complete.
    renderer.requestScreenshot(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    run(1);
    ASSERT_TRUE(std::filesystem::exists(file));

    int w = 0, h = 0, channels = 0;
    // Four channels are asked for so the bytes line up with the RGBA given by the backend. PNG
    // loses nothing, so they can be compared exactly. The buffer belongs to stb and is freed once
    // it has been compared.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(std::vector<unsigned char>(pixels, pixels + 8),
              (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 255, 128}));
    stbi_image_free(pixels);

    // Deleting the file first makes a repeated write visible, so this shows that the request is
    // used up by one frame.
    std::filesystem::remove(file);
    run(1);
    EXPECT_FALSE(std::filesystem::exists(file)) << "one request, one file";

    LogCapture log;
    // The missing folder is not created for the caller: the save fails and logs one line.
    EXPECT_FALSE(renderer.saveScreenshot(dir / "missing_dir" / "x.png"));
    EXPECT_EQ(log.lines().size(), 1u);
    std::filesystem::remove_all(dir);

    // Passing null brings back the default backend, so the render system has one at all times for
    // its frames to use.
    renderer.setBackend(nullptr);
    EXPECT_NE(dynamic_cast<NullRenderBackend*>(&renderer.backend()), nullptr);
}

} // namespace
