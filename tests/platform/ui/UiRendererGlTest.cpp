// Draws with Dear ImGui into an offscreen GL context (SDL's offscreen video driver: no display needed).
// Skipped where no GL context can be made.

#include "UiTestSupport.h"

#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Text.h"
#include "platform/ui/gl/UiRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;
using uitest::UiFixture;

constexpr int W = 320, H = 240;

std::shared_ptr<Texture> solidTexture(const char* name, std::array<std::uint8_t, 4> rgba,
                                      bool repeat = false) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = t->height = 8;
    t->repeat = repeat;
    for (int i = 0; i < 64; ++i) t->rgba.insert(t->rgba.end(), rgba.begin(), rgba.end());
    return t;
}

// One offscreen window and context for the whole run, never torn down: unloading the GL driver at the end of
// each test would leave its allocations to the leak checker.
struct GlTarget {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;

    static GlTarget& get() {
        static GlTarget t = make();
        return t;
    }
    static GlTarget make() {
        GlTarget t;
        setenv("SDL_VIDEODRIVER", "offscreen", 1); // never a window on screen, whatever the environment says
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            t.error = std::string("no SDL video: ") + SDL_GetError();
            return t;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        t.window = SDL_CreateWindow("ui test", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!t.window) {
            t.error = std::string("no window: ") + SDL_GetError();
            return t;
        }
        t.context = SDL_GL_CreateContext(t.window);
        if (!t.context) t.error = std::string("no GL context: ") + SDL_GetError();
        return t;
    }
};

class UiRendererGl : public UiFixture {
protected:
    SDL_Window* window = nullptr;
    std::unique_ptr<UiRenderer> renderer;

    void SetUp() override {
        UiFixture::SetUp();
        GlTarget& gl = GlTarget::get();
        if (!gl.context) GTEST_SKIP() << gl.error;
        window = gl.window;
        SDL_GL_MakeCurrent(gl.window, gl.context);
        Screen::setSize(W, H);
        renderer = UiRenderer::create(engine, gl.window, gl.context);
        ASSERT_NE(renderer, nullptr);
        while (glGetError() != GL_NO_ERROR) {
        }
    }

    void TearDown() override {
        renderer.reset();
        UiFixture::TearDown();
    }

    void clearAndDraw() {
        glViewport(0, 0, W, H);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->drawFrame();
        glFinish();
    }

    // The colour at a GUI pixel (origin top-left).
    std::array<int, 4> pixel(int x, int y) {
        std::array<std::uint8_t, 4> p{};
        glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return {p[0], p[1], p[2], p[3]};
    }
};

// Draws one texture through the overlay at a GUI rect with a transform, from a component's onGui.
class OverlayProbe : public Component {
    VOLANTIS_COMPONENT(OverlayProbe)
public:
    Rect rect;
    std::string texture;
    Rect uv{0, 0, 1, 1};
    float degrees = 0;
    void onGui() override {
        Overlay& o = Overlay::of(engine());
        o.pushTransform();
        o.rotateAroundPivot(degrees, rect.center());
        o.drawTexture(rect, texture, uv);
        o.popTransform();
    }
};

TEST_F(UiRendererGl, DrawsWidgetsAndOverlayTexturesWithoutGlErrors) {
    TextureLibrary::instance().add("ui_gl_red", solidTexture("ui_gl_red", {255, 0, 0, 255}));
    // A button in the upper left (reference 1280x720 scaled to 320x240: a third), the overlay quad lower
    // right.
    add<Button>("Button", 60, 60, 240, 180);
    OverlayProbe& probe = engine.activeScene().createObject("Hud").addComponent<OverlayProbe>();
    probe.rect = Rect(200, 140, 80, 60);
    probe.texture = "ui_gl_red";
    frame();

    clearAndDraw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto red = pixel(240, 170);
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 40);
    const auto button = pixel(60, 50); // inside the button: its dark translucent panel over black
    const auto empty = pixel(10, 230);
    EXPECT_EQ(empty[0] + empty[1] + empty[2], 0) << "nothing drawn there";
    EXPECT_GT(button[0] + button[1] + button[2], 0) << "the button's panel";
    EXPECT_EQ(renderer->uploadedTextures(), 1u);

    // Turned a quarter about its centre, an 80x20 bar covers a 20x80 area instead.
    probe.rect = Rect(200, 100, 80, 20);
    probe.degrees = 90;
    frame();
    clearAndDraw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(pixel(240, 80)[0], 200) << "above the unturned bar, inside the turned one";
    EXPECT_LT(pixel(205, 110)[0], 40) << "inside the unturned bar, outside the turned one";
}

TEST_F(UiRendererGl, F1ShowsTheHelpPanel) {
    ui().setHelpLines({"Arrows  steer", "Space  fire"});
    frame();
    clearAndDraw();
    const auto before = pixel(W / 2, H / 2);
    SDL_Event f1{};
    f1.type = SDL_KEYDOWN;
    f1.key.keysym.sym = SDLK_F1;
    EXPECT_TRUE(renderer->handleEvent(f1));
    EXPECT_TRUE(ui().helpVisible());
    clearAndDraw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto after = pixel(W / 2 - 100, H / 2);
    EXPECT_EQ(before[0] + before[1] + before[2], 0);
    EXPECT_GT(after[0] + after[1] + after[2], 0);
    renderer->handleEvent(f1);
    EXPECT_FALSE(ui().helpVisible());
}

TEST_F(UiRendererGl, MenuPanelsDrawOverHudMarksAndHudWidgetsUnderThem) {
    TextureLibrary::instance().add("ui_gl_mark", solidTexture("ui_gl_mark", {255, 0, 0, 255}));
    // A red HUD mark from the overlay where a blue panel lies: the panel first on the HUD's own layer, then
    // on a menu layer.
    OverlayProbe& mark = engine.activeScene().createObject("Marks").addComponent<OverlayProbe>();
    mark.rect = Rect(100, 80, 60, 60);
    mark.texture = "ui_gl_mark";
    SceneObject& panel = widget("Panel", 280, 200, 360, 320); // a third of these reference pixels on screen
    panel.addComponent<Image>().color = Color(0, 0, 1, 1);
    frame();
    clearAndDraw();
    auto at = pixel(130, 110);
    EXPECT_GT(at[0], 200) << "on the HUD layer the mark lies over the panel";
    EXPECT_LT(at[2], 60);

    panel.addComponent<Canvas>().sortingOrder = 10;
    frame();
    clearAndDraw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    at = pixel(130, 110);
    EXPECT_LT(at[0], 40) << "a menu panel hides the mark";
    EXPECT_GT(at[2], 200);
}

// A line too long for its rectangle runs past it, centred; with `fit` it shrinks to the rectangle's width and
// stays readable inside (lit pixels at the middle), so a panel around it holds it.
TEST_F(UiRendererGl, AFittedLineStaysInsideItsRectangle) {
    // Reference 480x90 (a third on screen): 160x30 GUI pixels from x = 80 to 240, y = 105 to 135.
    Text& line = add<Text>("Line", 240, 315, 480, 90);
    line.setText("Shoot down the drone ahead: fire the guns with Mouse left / Space / Pad RT");
    line.fontSize = 60;
    line.alignment = TextAnchor::MiddleCenter;
    auto litOutside = [&] {
        int lit = 0;
        for (int y = 100; y < 140; ++y)
            for (int x : {0, 10, 20, 30, 40, 50, 60, 260, 270, 280, 290, 300, 310})
                lit += pixel(x, y)[0] > 60 ? 1 : 0;
        return lit;
    };
    auto litInside = [&] {
        int lit = 0;
        for (int y = 105; y < 135; ++y)
            for (int x = 85; x < 235; ++x) lit += pixel(x, y)[0] > 60 ? 1 : 0;
        return lit;
    };
    for (const bool fit : {false, true}) {
        SCOPED_TRACE(fit ? "fitted" : "as set");
        line.fit = fit;
        frame();
        clearAndDraw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (fit)
            EXPECT_EQ(litOutside(), 0);
        else
            EXPECT_GT(litOutside(), 0);
        EXPECT_GT(litInside(), 20);
    }
}

} // namespace
