// Draws with the GL backend into an offscreen context and checks the pixels it reads back.
#include "platform/core/Log.h"
#include "platform/render/GlTestSupport.h"
#include "platform/render/gl/GlRenderBackend.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

constexpr int Width = 160;
constexpr int Height = 120;
// Cast before dividing: 160 / 120 in integers would be 1, not 1.33.
constexpr float Aspect = static_cast<float>(Width) / Height;
constexpr int Tolerance = 3; // 8-bit rounding, plus a little rasteriser slack

struct Pixel {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// Turns a colour into the bytes the picture should hold: 0.8 becomes 204. Clamping matters for
// sums past 1, as in additive blending, where 1.4 must end as 255.
Pixel expected(Color c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

::testing::AssertionResult near(const Pixel& got, const Pixel& want) {
    if (std::abs(got.r - want.r) <= Tolerance && std::abs(got.g - want.g) <= Tolerance &&
        std::abs(got.b - want.b) <= Tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << got << ", expected " << want;
}

// Gives each test its own backend, a camera at the origin looking along +z, and a plain scene: one
// sky colour all over and a light that falls full on faces towards the camera. Tests change view_
// and lighting_ before calling frame(), which leaves the picture in pixels_ for at() to read.
class GlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = gltest::offscreenWindow(error, Width, Height);
        // Skipping here also keeps the test body from running with a backend_ that was never made.
        if (!window_) GTEST_SKIP() << "no OpenGL context offscreen: " << error;
        // Made only once there is a window, since GL calls need a current context.
        backend_ = engine::GlRenderBackend::create();
        ASSERT_NE(backend_, nullptr);
        view_ = gltest::cameraView(Vector3::zero(), Quaternion::identity(), Aspect);
        // With top and horizon alike, a pixel that nothing covers has just this colour.
        lighting_.skyTop = lighting_.skyHorizon = sky_;
        lighting_.lightDirection =
            Vector3(0, 0, 1); // straight away from the camera: faces towards it get it all
        lighting_.lightColor = Color::white();
        // Together with the 0.2 ambient, a face lit head on gets 0.2 + 0.6 = 0.8 of its colour,
        // the 0.8f in many tests below.
        lighting_.lightIntensity = 0.6f;
        lighting_.ambient = Color(0.2f, 0.2f, 0.2f);
    }

    // Runs one frame with one camera; `draw` submits the scene.
    template <class Draw>
    void frame(Draw draw) {
        backend_->beginFrame(Width, Height);
        backend_->beginCamera(view_, lighting_);
        draw(*backend_);
        backend_->endCamera();
        backend_->endFrame();
        ASSERT_TRUE(backend_->readPixels(width_, height_, pixels_));
    }
    void frame() {
        frame([](engine::RenderBackend&) {});
    }

    // x from the left, y from the top.
    Pixel at(int x, int y) const {
        // Four bytes a pixel, rows without padding: in a picture 160 wide, (2, 1) starts at byte
        // (160 + 2) * 4 = 648. Nothing checks the range, so callers must stay inside the picture.
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    Pixel centre() const { return at(width_ / 2, height_ / 2); }
    // The pixel a world point lands on, rows from the top.
    Pixel atWorld(Vector3 world) const {
        // Maps -1..1 to pixels: 0 lands on the middle, and y is turned over because it points up
        // while rows count down. An x of exactly 1 gives width_, one past the last column, which
        // the clamp brings back.
        const Vector3 ndc = view_.viewProjection.transformPoint(world);
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(width_));
        const int y = static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(height_));
        return at(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
    }

    engine::Window* window_ = nullptr;
    std::unique_ptr<engine::GlRenderBackend> backend_;
    engine::CameraView view_;
    engine::SceneLighting lighting_;
    Color sky_{0.1f, 0.6f, 0.9f};
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(GlBackend, ReadsNothingBeforeTheFirstFrame) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(backend_->readPixels(w, h, rgba));
}

TEST_F(GlBackend, CubeInFrontShowsItsLitColourOverTheSky) {
    const Color vertex(0.8f, 0.4f, 0.2f), material(1.0f, 1.0f, 0.5f);
    // Where the light comes from and how much of it falls on the face towards the camera.
    struct Case {
        const char* name;
        Vector3 lightDirection;
        float facing;
    };
    // 1.0472 is sixty degrees in radians, whose cosine is 0.5. Light from the side or from behind
    // adds nothing and must not subtract either: the face keeps the ambient 0.2.
    const Case cases[] = {
        {"head on", Vector3(0, 0, 1), 1.0f},
        {"at sixty degrees", Vector3(std::sin(1.0472f), 0, std::cos(1.0472f)), 0.5f},
        {"from the side", Vector3(1, 0, 0), 0.0f},
        {"from behind the cube", Vector3(0, 0, -1), 0.0f},
    };
    auto mesh = gltest::cube(1.0f, vertex);
    const auto model = engine::Matrix4::trs(Vector3(0, 0, 5), Quaternion::identity(), Vector3::one());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lighting_.lightDirection = c.lightDirection;
        frame([&](engine::RenderBackend& b) { b.drawMesh(mesh, model, material); });
        ASSERT_EQ(width_, Width);
        ASSERT_EQ(height_, Height);
        // Head on, (0.8, 0.4, 0.2) times the material is (0.8, 0.4, 0.1), and times 0.8 light
        // (0.64, 0.32, 0.08), so the pixel should be near (163, 82, 20).
        const float light = 0.2f + 0.6f * c.facing;
        EXPECT_TRUE(near(centre(), expected(vertex * material * light)));
        for (auto [x, y] : {std::array{0, 0}, {Width - 1, 0}, {0, Height - 1}, {Width - 1, Height - 1}})
            EXPECT_TRUE(near(at(x, y), expected(sky_))) << "corner " << x << ", " << y;
    }
}

TEST_F(GlBackend, MeshWithoutNormalsIsShadedFlat) {
    // The last argument leaves the normals out, so the shading has to find each face's direction
    // from its shape.
    auto mesh = gltest::cube(1.0f, Color::white(), false);
    // Turned 45 degrees about y, two faces show; light from the camera's right lights only the right one.
    lighting_.lightDirection = Vector3(-1, 0, 0);
    const auto model = engine::Matrix4::trs(Vector3(0, 0, 6), Quaternion::euler(0, 45, 0), Vector3::one());
    frame([&](engine::RenderBackend& b) { b.drawMesh(mesh, model, Color::white()); });
    // The lit face is turned 45 degrees from the light: 0.2 + 0.6 * 0.707 is about 0.62.
    const float lit = 0.2f + 0.6f * std::cos(0.7854f), dark = 0.2f;
    // The cube's near edge stands at z = 6 - 1.41 = 4.59 and its faces fall back from there, so at
    // 0.4 to either side their surface is at about z = 5.
    EXPECT_TRUE(near(atWorld(Vector3(0.4f, 0, 5)), expected(Color::white() * lit)));
    EXPECT_TRUE(near(atWorld(Vector3(-0.4f, 0, 5)), expected(Color::white() * dark)));
}

TEST_F(GlBackend, BackFacesAreCulled) {
    // From inside the cube only back faces are in view: the sky shows.
    auto mesh = gltest::cube(3.0f, Color::red());
    frame([&](engine::RenderBackend& b) { b.drawMesh(mesh, engine::Matrix4::identity(), Color::white()); });
    EXPECT_TRUE(near(centre(), expected(sky_)));
}

TEST_F(GlBackend, NearerMeshHidesFartherOneInEitherOrder) {
    auto nearCube = gltest::cube(1.0f, Color::red()), farCube = gltest::cube(2.0f, Color::green());
    const auto nearModel = engine::Matrix4::trs(Vector3(0, 0, 5), Quaternion::identity(), Vector3::one());
    const auto farModel = engine::Matrix4::trs(Vector3(0, 0, 12), Quaternion::identity(), Vector3::one());
    const Pixel red = expected(Color::red() * 0.8f);
    // Drawn near first, the far cube has to fail the depth test; drawn far first, it has to be
    // covered.
    frame([&](engine::RenderBackend& b) {
        b.drawMesh(nearCube, nearModel, Color::white());
        b.drawMesh(farCube, farModel, Color::white());
    });
    EXPECT_TRUE(near(centre(), red));
    frame([&](engine::RenderBackend& b) {
        b.drawMesh(farCube, farModel, Color::white());
        b.drawMesh(nearCube, nearModel, Color::white());
    });
    EXPECT_TRUE(near(centre(), red));
}

TEST_F(GlBackend, SkyRunsFromHorizonToTop) {
    lighting_.skyTop = Color(0.1f, 0.2f, 0.8f);
    lighting_.skyHorizon = Color(0.9f, 0.8f, 0.6f);
    struct Case {
        const char* name;
        float pitch; // degrees, positive looks down
        Color centre;
    };
    // Thirty degrees up gives an even mix because the blend follows the height of the view
    // direction, sin 30 = 0.5, and not the angle, which would give a third. Below the horizon the
    // colour stays that of the horizon.
    const Case cases[] = {
        {"straight up", -90.0f, lighting_.skyTop},
        {"thirty degrees up", -30.0f, Color::lerp(lighting_.skyHorizon, lighting_.skyTop, 0.5f)},
        {"straight down", 90.0f, lighting_.skyHorizon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_ = gltest::cameraView(Vector3::zero(), Quaternion::euler(c.pitch, 0, 0), Aspect);
        frame();
        EXPECT_TRUE(near(centre(), expected(c.centre)));
    }
    // Looking level, the top of the screen is higher in the sky than the middle.
    view_ = gltest::cameraView(Vector3::zero(), Quaternion::identity(), Aspect);
    frame();
    EXPECT_LT(at(Width / 2, 0).r, centre().r);
    EXPECT_GT(at(Width / 2, 0).b, centre().b);
}

TEST_F(GlBackend, WithoutSkyTheCameraBackgroundFills) {
    lighting_.sky = false;
    view_.backgroundColor = Color(0.3f, 0.1f, 0.5f);
    frame();
    EXPECT_TRUE(near(centre(), expected(view_.backgroundColor)));
}

TEST_F(GlBackend, LaterCameraClearingDepthOnlyDrawsOverTheFirst) {
    auto red = gltest::cube(1.0f, Color::red()), green = gltest::cube(0.5f, Color::green());
    const auto leftModel = engine::Matrix4::trs(Vector3(-2, 0, 5), Quaternion::identity(), Vector3::one());
    const auto farModel = engine::Matrix4::trs(Vector3(0, 0, 50), Quaternion::identity(), Vector3::one());
    const auto nearModel = engine::Matrix4::trs(Vector3(0, 0, 3), Quaternion::identity(), Vector3::one());
    // Written out because frame() has a single camera.
    backend_->beginFrame(Width, Height);
    backend_->beginCamera(view_, lighting_);
    backend_->drawMesh(red, leftModel, Color::white());
    backend_->drawMesh(red, nearModel, Color::white()); // nearer than the overlay camera's cube
    backend_->endCamera();
    engine::CameraView overlay = view_;
    // The second camera's cube at 50 would fail the depth test against the red one at 3 if the
    // first camera's depth were still there.
    overlay.clearDepthOnly = true;
    backend_->beginCamera(overlay, lighting_);
    backend_->drawMesh(green, farModel, Color::white());
    backend_->endCamera();
    backend_->endFrame();
    ASSERT_TRUE(backend_->readPixels(width_, height_, pixels_));
    EXPECT_TRUE(
        near(atWorld(Vector3(-2, 0, 4)), expected(Color::red() * 0.8f))); // first camera's picture kept
    EXPECT_TRUE(near(centre(), expected(Color::green() * 0.8f)));         // its depth was not
    EXPECT_EQ(backend_->lastFrameStats().cameras, 2);
}

TEST_F(GlBackend, FogBlendsByDistance) {
    lighting_.fog = true;
    lighting_.fogColor = Color(0.9f, 0.9f, 0.9f);
    auto mesh = gltest::cube(1.0f, Color(0.2f, 0.4f, 0.2f));
    const auto model = engine::Matrix4::trs(Vector3(0, 0, 5), Quaternion::identity(), Vector3::one());
    const Color lit = Color(0.2f, 0.4f, 0.2f) * 0.8f;
    // The face towards the camera is 4 units away.
    struct Case {
        float start, end, amount;
    };
    // The blend is linear and held at its ends: at distance 4, fog from 2 to 6 gives (4 - 2) / (6
    // - 2) = 0.5, while 10..20 has not begun and 0.5..3 is complete.
    for (const Case& c : {Case{10, 20, 0.0f}, Case{2, 6, 0.5f}, Case{0.5f, 3, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "fog " << c.start << ".." << c.end);
        lighting_.fogStart = c.start;
        lighting_.fogEnd = c.end;
        frame([&](engine::RenderBackend& b) { b.drawMesh(mesh, model, Color::white()); });
        EXPECT_TRUE(near(centre(), expected(Color::lerp(lit, lighting_.fogColor, c.amount))));
    }
}

TEST_F(GlBackend, TranslucentMaterialBlendsOverWhatIsBehind) {
    auto mesh = gltest::cube(1.0f, Color::white());
    const auto model = engine::Matrix4::trs(Vector3(0, 0, 5), Quaternion::identity(), Vector3::one());
    frame([&](engine::RenderBackend& b) { b.drawMesh(mesh, model, Color(1, 0, 0, 0.5f)); });
    // Light applies to the colour but not to the alpha. The cube's far faces are culled, so the
    // sky is covered by one layer and not two.
    EXPECT_TRUE(near(centre(), expected(Color::lerp(sky_, Color::red() * 0.8f, 0.5f))));
}

TEST_F(GlBackend, ParticlesBlendOverTheSceneWithoutWritingDepth) {
    const Color blue(0, 0, 1, 0.5f), red(1, 0, 0, 0.5f);
    const std::array nearPuff{engine::BillboardVertex{Vector3(0, 0, 4), 1.0f, blue}};
    // Twice as far and twice as large, so both puffs look the same size and share the middle of
    // the picture.
    const std::array farPuff{engine::BillboardVertex{Vector3(0, 0, 8), 2.0f, red}};
    struct Case {
        const char* name;
        bool additive;
        Color afterNear, afterBoth; // centre pixel over the sky
    };
    // Alpha 0.5 averages colour and background, while additive keeps the background and puts half
    // the colour on top. Over the sky's blue of 0.9 that makes 1.4, which expected() clamps to
    // 255. There is no 0.8 factor, as particles are not lit.
    auto over = [](Color dst, Color src) { return Color::lerp(dst, src, src.a); };
    auto add = [](Color dst, Color src) { return dst + src * src.a; };
    const Case cases[] = {
        {"blended", false, over(sky_, blue), over(over(sky_, blue), red)},
        {"additive", true, add(sky_, blue), add(add(sky_, blue), red)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame([&](engine::RenderBackend& b) { b.drawParticles({nearPuff, c.additive}); });
        EXPECT_TRUE(near(centre(), expected(c.afterNear)));
        // The nearer puff leaves no depth behind, so the farther one drawn after it still shows through.
        frame([&](engine::RenderBackend& b) {
            // Separate calls keep their order: the farther puff goes on last and blends over the
            // nearer one.
            b.drawParticles({nearPuff, c.additive});
            b.drawParticles({farPuff, c.additive});
        });
        EXPECT_TRUE(near(centre(), expected(c.afterBoth)));
    }
    // Depth is still tested: a puff behind a mesh is hidden.
    auto mesh = gltest::cube(1.0f, Color::white());
    const auto model = engine::Matrix4::trs(Vector3(0, 0, 3), Quaternion::identity(), Vector3::one());
    frame([&](engine::RenderBackend& b) {
        b.drawMesh(mesh, model, Color::white());
        b.drawParticles({farPuff, false});
    });
    EXPECT_TRUE(near(centre(), expected(Color::white() * 0.8f)));
}

TEST_F(GlBackend, BlendedParticlesCompositeFarToNearWhateverTheirOrder) {
    // The nearer puff comes first in the batch, so drawing in the given order would leave red on
    // top. Sorted far to near, the middle is red over sky, then blue: (0.275, 0.15, 0.725), or
    // about (70, 38, 185).
    const std::array puffs{engine::BillboardVertex{Vector3(0, 0, 4), 1.0f, Color(0, 0, 1, 0.5f)},
                           engine::BillboardVertex{Vector3(0, 0, 8), 2.0f, Color(1, 0, 0, 0.5f)}};
    frame([&](engine::RenderBackend& b) { b.drawParticles({puffs, false}); });
    const Color behind = Color::lerp(sky_, Color::red(), 0.5f);
    EXPECT_TRUE(near(centre(), expected(Color::lerp(behind, Color::blue(), 0.5f))));
}

TEST_F(GlBackend, ParticlesAreRoundPuffsFacingTheCamera) {
    // Seen from the side, a billboard still faces the camera.
    view_ = gltest::cameraView(Vector3(-6, 0, 6), Quaternion::euler(0, 90, 0), Aspect);
    const std::array puff{engine::BillboardVertex{Vector3(0, 0, 6), 2.0f, Color::green()}};
    frame([&](engine::RenderBackend& b) { b.drawParticles({puff, false}); });
    EXPECT_TRUE(near(centre(), expected(Color::green())));
    // The square's corners are faded out.
    EXPECT_TRUE(near(atWorld(Vector3(0, 0.95f, 6 - 0.95f)), expected(sky_)));
}

TEST_F(GlBackend, RibbonsFaceTheCameraAlongTheirRun) {
    const Color green = Color::green();
    struct Case {
        const char* name;
        engine::RibbonKind kind;
        std::vector<engine::RibbonPoint> points;
        Vector3 onIt, offIt;
    };
    // A strip reaches half its width to each side, here 0.2 and 0.15, so a point 0.5 off must show
    // sky. The second strip runs away below the camera and is tested at z = 4.5, before it bends
    // at 6.
    const Case cases[] = {
        {"across the view",
         engine::RibbonKind::Line,
         {{Vector3(-2, 0, 5), 0.4f, green}, {Vector3(2, 0, 5), 0.4f, green}},
         Vector3(0, 0, 5),
         Vector3(0, 0.5f, 5)},
        {"away from the camera, bending",
         engine::RibbonKind::Trail,
         {{Vector3(0, -1, 3), 0.3f, green},
          {Vector3(0, -1, 6), 0.3f, green},
          {Vector3(1, -1, 9), 0.3f, green}},
         Vector3(0, -1, 4.5f),
         Vector3(0.5f, -1, 4.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame([&](engine::RenderBackend& b) { b.drawRibbon(c.kind, c.points); });
        EXPECT_TRUE(near(atWorld(c.onIt), expected(green)));
        EXPECT_TRUE(near(atWorld(c.offIt), expected(sky_)));
    }
}

TEST_F(GlBackend, CountsWhatEachFrameDrew) {
    auto mesh = gltest::cube(1.0f, Color::white());
    const std::array puffs{engine::BillboardVertex{Vector3(0, 0, 4), 1.0f, Color::white()},
                           engine::BillboardVertex{Vector3(1, 0, 4), 1.0f, Color::white()}};
    const std::array<engine::RibbonPoint, 3> line{};
    frame([&](engine::RenderBackend& b) {
        // Centred on the camera, the cubes count as in view although only their back faces could
        // be seen.
        b.drawMesh(mesh, engine::Matrix4::identity(), Color::white());
        b.drawMesh(mesh, engine::Matrix4::identity(), Color::white());
        b.drawParticles({puffs, false});
        b.drawRibbon(engine::RibbonKind::Line, line);
        // A single point makes no segment, yet the call still counts as a trail.
        b.drawRibbon(engine::RibbonKind::Trail, std::span(line).first(1)); // too short to draw
    });
    const engine::FrameStats s = backend_->lastFrameStats();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.meshes, 2);
    EXPECT_EQ(s.particleEffects, 1);
    EXPECT_EQ(s.particles, 2);
    EXPECT_EQ(s.lines, 1);
    EXPECT_EQ(s.trails, 1);
    // The two small cubes in one draw, the sky, and the puffs with the line (they blend alike).
    EXPECT_EQ(s.drawCalls, 3);
    // Two cubes of 12, two puffs of 2, and two segments of 2 for the three-point line make 32. The
    // sky's own triangles are not counted.
    EXPECT_EQ(s.triangles, 2 * 12 + 2 * 2 + 2 * 2);
    // The next frame starts counting afresh.
    frame();
    EXPECT_EQ(backend_->lastFrameStats().meshes, 0);
}

TEST_F(GlBackend, MeshesWhollyOutOfViewAreSkipped) {
    auto cube = gltest::cube(1.0f, Color::red());
    auto unbounded = gltest::cube(1.0f, Color::red());
    unbounded->boundsMin = unbounded->boundsMax = Vector3::zero(); // bounds never worked out
    struct Case {
        const char* name;
        std::shared_ptr<engine::Mesh> mesh;
        Vector3 at;
        int drawCalls;
    };
    const float far = view_.farClip;
    // The cube reaches 1 unit from its centre, so at 0.5 ahead it spans -0.5 to 1.5, partly in
    // view, and has to stay. A mesh without bounds cannot be judged and is drawn even behind the
    // camera.
    const Case cases[] = {
        {"ahead", cube, Vector3(0, 0, 10), 1},
        {"behind", cube, Vector3(0, 0, -10), 0},
        {"far off to the left", cube, Vector3(-100, 0, 10), 0},
        {"above the view", cube, Vector3(0, 100, 10), 0},
        {"past the far plane", cube, Vector3(0, 0, far + 10.0f), 0},
        {"straddling the near plane", cube, Vector3(0, 0, 0.5f), 1},
        {"behind, without bounds", unbounded, Vector3(0, 0, -10), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame([&](engine::RenderBackend& b) {
            b.drawMesh(c.mesh, engine::Matrix4::trs(c.at, Quaternion::identity(), Vector3::one()),
                       Color::white());
        });
        // Meshes are counted as handed in, skipped or not; draw calls tell whether one was really
        // drawn.
        EXPECT_EQ(backend_->lastFrameStats().meshes, 1);
        EXPECT_EQ(backend_->lastFrameStats().drawCalls, c.drawCalls + 1); // and the sky's
    }
    // The cube ahead is seen in the middle of the picture.
    frame([&](engine::RenderBackend& b) {
        b.drawMesh(cube, engine::Matrix4::trs(Vector3(0, 0, 10), Quaternion::identity(), Vector3::one()),
                   Color::white());
    });
    // The lit red face is near 204 in red with no green, while the sky is about 26 and 153, so
    // these loose limits tell them apart.
    EXPECT_GT(centre().r, 100);
    EXPECT_LT(centre().g, 60);
}

TEST_F(GlBackend, MeshesUploadOnceAndLeaveWithTheMesh) {
    auto a = gltest::cube(1.0f, Color::white()), b = gltest::cube(1.0f, Color::white());
    // The same mesh twice and another once make two entries, as the cache goes by mesh and not by
    // draw.
    frame([&](engine::RenderBackend& r) {
        r.drawMesh(a, engine::Matrix4::identity(), Color::white());
        r.drawMesh(a, engine::Matrix4::identity(), Color::white());
        r.drawMesh(b, engine::Matrix4::identity(), Color::white());
    });
    EXPECT_EQ(backend_->cachedMeshCount(), 2u);
    // This drops the last owner, so the backend must not keep the mesh alive itself. The entry
    // must be gone after one more frame.
    a.reset();
    frame();
    EXPECT_EQ(backend_->cachedMeshCount(), 1u);
}

TEST_F(GlBackend, MeshWithIndicesPastItsVerticesIsReportedOnceAndNotDrawn) {
    auto mesh = gltest::cube(1.0f, Color::red());
    // One bad index is enough to refuse the whole mesh; drawn, it would point outside the vertex
    // data.
    mesh->indices.back() = 99;
    const auto model = engine::Matrix4::trs(Vector3(0, 0, 5), Quaternion::identity(), Vector3::one());
    engine::LogCapture log;
    frame([&](engine::RenderBackend& b) { b.drawMesh(mesh, model, Color::white()); });
    frame([&](engine::RenderBackend& b) { b.drawMesh(mesh, model, Color::white()); });
    EXPECT_TRUE(near(centre(), expected(sky_)));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"cube\""), std::string::npos) << log.lines()[0];
}

TEST_F(GlBackend, FrameIsNotLeftWithGlErrors) {
    engine::LogCapture log;
    auto mesh = gltest::cube(1.0f, Color::white());
    const std::array puff{engine::BillboardVertex{Vector3(0, 0, 4), 1.0f, Color::white()}};
    // Two equal points give the trail no length and no direction, which must not raise an error
    // either.
    const std::array<engine::RibbonPoint, 2> line{};
    frame([&](engine::RenderBackend& b) {
        b.drawMesh(mesh, engine::Matrix4::identity(), Color::white());
        b.drawParticles({puff, true});
        b.drawRibbon(engine::RibbonKind::Trail, line);
    });
    EXPECT_FALSE(log.contains("GL error"));
}

} // namespace

// Ground and water reaching across a detail layer's fade are drawn in bands of distance, each by a cheaper
// program without the layers faded before it begins, the ground beyond the middle fade lit and fogged per
// vertex: the picture must be the one the full program draws. The full one is drawn for the same mesh without
// bounds (the renderer cannot tell how near it comes). The mesh, a grid of cells as the terrain is, is
// lowered and halved in its own space and put in place by its model, so the distances must be the ones in the
// world.
TEST_F(GlBackend, FarGroundLooksTheSameWithTheCheaperProgram) {
    const Color soil(0.45f, 0.6f, 0.3f);
    auto ground = [&](float nearZ, bool bounded, engine::MeshSurface surface) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "ground";
        mesh->surface = surface;
        // Halved because the model doubles z: a start of 50 is stored as 25, and the far edge of
        // 2750 lies at 5500 in the world.
        const float z0 = nearZ / 2, z1 = 2750.0f;
        constexpr int Across = 120, Along = 60;
        for (int k = 0; k <= Along; ++k)
            for (int i = 0; i <= Across; ++i) {
                const float x = -3000.0f + 6000.0f * static_cast<float>(i) / Across;
                const float z = z0 + (z1 - z0) * static_cast<float>(k) / Along;
                // Gentle swells, so the normals turn as the terrain's do.
                const float y = -500.0f + 6.0f * std::sin(x / 90.0f) * std::cos(z / 70.0f);
                mesh->positions.emplace_back(x, y, z);
                // The slope of y gives the normal, (-dy/dx, 1, -dy/dz): 6 / 90 is about 0.067 and
                // 6 / 70 about 0.086. The z part is positive because the cosine's derivative
                // brings its own minus.
                mesh->normals.push_back(Vector3(-0.067f * std::cos(x / 90.0f) * std::cos(z / 70.0f), 1.0f,
                                                0.086f * std::sin(x / 90.0f) * std::sin(z / 70.0f))
                                            .normalized());
                mesh->colors.push_back(soil);
            }
        for (int k = 0; k < Along; ++k)
            for (int i = 0; i < Across; ++i) {
                const auto at = [&](int a, int b) {
                    // Vertices were added row by row, so one step along is Across + 1 places: (0,
                    // 1) is vertex 121.
                    return static_cast<std::uint32_t>(b * (Across + 1) + a);
                };
                // Two triangles to a cell, wound so that their upper side is the front; the other
                // way round they would be culled from above.
                mesh->indices.insert(mesh->indices.end(), {at(i, k), at(i, k + 1), at(i + 1, k + 1), at(i, k),
                                                           at(i + 1, k + 1), at(i + 1, k)});
            }
        if (bounded) {
            // Bounds are in mesh space, before the model: y is -500 give or take the swell of 6.
            mesh->boundsMin = Vector3(-3000, -506, z0);
            mesh->boundsMax = Vector3(3000, -494, z1);
        }
        return mesh;
    };
    // Raising by 500 undoes the mesh's -500, so the ground lies around y = 0 and the camera's y is
    // its height above it.
    const auto model = engine::Matrix4::trs(Vector3(0, 500, 0), Quaternion::identity(), Vector3(2, 1, 2));
    lighting_.lightDirection = Vector3(0.3f, -1.0f, 0.4f).normalized();
    struct Case {
        const char* name;
        float height; // of the camera over the ground
        float pitch;  // down, degrees
        float nearZ;  // where the ground starts ahead of the camera
    };
    lighting_.fogColor = Color(0.7f, 0.75f, 0.8f);
    lighting_.fogStart = 300.0f;
    lighting_.fogEnd = 4000.0f;
    using engine::MeshSurface;
    const Case cases[] = {
        {"reaching into the fine detail", 30.0f, 20.0f, 50.0f},
        {"past the fine detail", 300.0f, 35.0f, 0.0f},
        {"past the middle detail", 1900.0f, 45.0f, 0.0f},
        {"across the middle fade, low", 120.0f, 6.0f, 0.0f},
    };
    for (const MeshSurface surface : {MeshSurface::Ground, MeshSurface::Water})
        for (const bool fog : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (surface == MeshSurface::Water ? ", water" : ", ground") +
                             (fog ? ", fog" : ""));
                lighting_.fog = fog;
                view_ = gltest::cameraView(Vector3(0, c.height, 0), Quaternion::euler(c.pitch, 0, 0), Aspect);
                frame([&](engine::RenderBackend& b) {
                    b.drawMesh(ground(c.nearZ, false, surface), model, Color::white());
                });
                // A copy, since the next frame() writes over pixels_.
                const std::vector<std::uint8_t> full = pixels_;
                frame([&](engine::RenderBackend& b) {
                    b.drawMesh(ground(c.nearZ, true, surface), model, Color::white());
                });
                // The ground fills the middle of the picture (the sky shows only where nothing is drawn).
                EXPECT_FALSE(near(centre(), expected(sky_)));
                ASSERT_EQ(pixels_.size(), full.size());
                int worst = 0;
                // Looks at every byte, alpha included, so a single wrong pixel fails, as a visible
                // seam between two bands would.
                for (std::size_t i = 0; i < full.size(); ++i)
                    worst = std::max(worst, std::abs(pixels_[i] - full[i]));
                EXPECT_LE(worst, Tolerance);
            }
}
