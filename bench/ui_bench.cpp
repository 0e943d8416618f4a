// Cost per frame of the widget layer: laying out and hit-testing about 60 widgets, recording about 100
// overlay commands, a whole headless frame with both, and (when an offscreen GL context can be made) drawing
// it all with Dear ImGui.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiPaint.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;

// Counts passes of HudProbe's loop: 25 draw a label (i % 4 == 3) and the other 75 draw a texture
// inside a pushed transform.
constexpr int OverlayCommands = 100;

// Every benchmark that calls buildHud comes through here, so the static flag makes sure the shared
// library gets the two textures once per process.
void registerTextures() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* name : {"bench_marker", "bench_ladder"}) {
        auto t = std::make_shared<Texture>();
        t->name = name;
        t->width = t->height = 32;
        // Only the ladder repeats, because HudProbe draws with a source rect two units high, which
        // runs past the texture's 0..1 range.
        t->repeat = std::string(name) == "bench_ladder";
        t->rgba.assign(32 * 32 * 4, 200);
        TextureLibrary::instance().add(name, t);
    }
}

// Draws the HUD markers a busy dogfight shows: rotated markers, a repeating ladder, labels.
class HudProbe : public Component {
    VOLANTIS_COMPONENT(HudProbe)
public:
    void onGui() override {
        Overlay& o = Overlay::of(engine());
        for (int i = 0; i < OverlayCommands; ++i) {
            // The modulo scatters the draws while keeping each top-left corner on the 1280 x 720
            // screen: i = 13 gives x = 1261 % 1200 = 61 and y = 689 % 680 = 9.
            const float x = static_cast<float>((i * 97) % 1200), y = static_cast<float>((i * 53) % 680);
            if (i % 4 == 3) {
                o.drawLabel(Rect(x, y, 120, 24), "TARGET");
                continue;
            }
            // Without the push and pop, each rotation would carry over into the draws that follow.
            o.pushTransform();
            // The pivot is the centre of the 48 x 48 quad, so a marker turns in place and does not
            // swing around its corner.
            o.rotateAroundPivot(static_cast<float>(i * 7), Vector2(x + 24, y + 24));
            // Values with i % 4 == 3 have already gone to the label, so this draws 50 ladders
            // (even i) and 25 markers (i = 1, 5, 9 and so on).
            o.drawTexture(Rect(x, y, 48, 48), i % 2 ? "bench_marker" : "bench_ladder", Rect(0, 0, 1, 2));
            o.popTransform();
        }
    }
};

// Derives anchor and offset from the index, so each run gets the same spread-out layout: i = 10
// gives anchor value 1 and position (370 % 200 - 100, 230 % 120 - 60) = (70, 50). The caller adds
// the actual control to the returned object.
SceneObject& widget(Scene& s, SceneObject& parent, int i) {
    SceneObject& o = s.createObject("W" + std::to_string(i), &parent);
    UiRect& r = o.addComponent<UiRect>();
    r.anchor = static_cast<UiAnchor>(i % 9);
    r.position = {static_cast<float>((i * 37) % 200) - 100.0f, static_cast<float>((i * 23) % 120) - 60.0f};
    r.size = {120, 48};
    return o;
}

// A canvas with three panels of twenty widgets each (buttons with labels, toggles, bars, images).
void buildHud(Engine& eng) {
    registerTextures();
    Screen::setSize(1280, 720);
    UiSystem::of(eng);
    Scene& s = eng.activeScene();
    SceneObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    int n = 0;
    for (int p = 0; p < 3; ++p) {
        SceneObject& panel = s.createObject("Panel" + std::to_string(p), &canvas);
        UiRect& pr = panel.addComponent<UiRect>();
        pr.anchor = UiAnchor::Stretch;
        pr.size = {-40, -40};
        // n runs on across the panels from 0 to 59, which keeps the widget names unique and gives
        // each panel five widgets of each kind.
        for (int i = 0; i < 20; ++i, ++n) {
            SceneObject& o = widget(s, panel, n);
            switch (n % 4) {
            case 0:
                o.addComponent<Button>();
                o.addComponent<Text>().setText("FIRE");
                break;
            case 1: o.addComponent<Toggle>(); break;
            case 2: o.addComponent<Slider>().setValue(0.5f); break;
            case 3: {
                Image& img = o.addComponent<Image>();
                img.sprite = "bench_marker";
                img.fillMethod = FillMethod::Radial;
                img.setFillAmount(0.6f);
                break;
            }
            }
        }
    }
    // The probe sits on its own object outside the canvas, so it adds overlay commands without
    // being one of the canvas's widgets.
    s.createObject("Hud").addComponent<HudProbe>();
}

// Times a full layout plus ten hit tests per iteration. The test points run down the screen's
// diagonal from (0, 0) to (1152, 648), all inside the 1280 x 720 screen.
void BM_LayoutAndHitTest(benchmark::State& state) {
    Engine eng;
    buildHud(eng);
    UiSystem& ui = UiSystem::of(eng);
    for (auto _ : state) {
        ui.layout();
        for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(ui.widgetAt(Vector2(128.0f * i, 72.0f * i)));
    }
    state.counters["widgets"] = static_cast<double>(ui.elements().size());
}
BENCHMARK(BM_LayoutAndHitTest);

void BM_PaintWidgets(benchmark::State& state) {
    Engine eng;
    buildHud(eng);
    UiSystem& ui = UiSystem::of(eng);
    // Laid out once before the loop, so that the timing covers painting alone.
    ui.layout();
    std::vector<UiShape> shapes;
    for (auto _ : state) {
        // clear() keeps the vector's capacity, so later iterations reuse the storage and the
        // counter below reports one pass, not a running sum.
        shapes.clear();
        paintWidgets(ui.elements(), shapes);
        benchmark::DoNotOptimize(shapes.data());
    }
    state.counters["shapes"] = static_cast<double>(shapes.size());
}
BENCHMARK(BM_PaintWidgets);

void BM_RecordOverlay(benchmark::State& state) {
    Engine eng;
    buildHud(eng);
    Overlay& overlay = Overlay::of(eng);
    // Relies on buildHud having put the probe in the active scene. The loop calls its onGui
    // directly, leaving the rest of the frame out of the timing.
    HudProbe* probe = eng.activeScene().findFirst<HudProbe>();
    for (auto _ : state) {
        overlay.reset();
        probe->onGui();
        benchmark::DoNotOptimize(overlay.commands().data());
    }
    state.counters["commands"] = static_cast<double>(overlay.commands().size());
}
BENCHMARK(BM_RecordOverlay);

// A whole headless frame: input with two fingers (one dragging a bar), layout, hit tests, the overlay pass.
void BM_HeadlessFrame(benchmark::State& state) {
    Engine eng;
    buildHud(eng);
    Input& input = Input::of(eng);
    // Neither finger is released, so both stay down in every timed frame.
    input.press(1, Vector2(640, 360));
    input.press(2, Vector2(100, 100));
    float x = 0;
    for (auto _ : state) {
        // Sweeps the first finger in steps of 3 from 0 to 1203 and then back to 0, so the input
        // changes on every frame.
        x = x > 1200 ? 0 : x + 3;
        input.move(1, Vector2(x, 360));
        eng.frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_HeadlessFrame);

// Drawing it all with ImGui into an offscreen context, waiting for the GPU (software GL here).
void BM_DrawGl(benchmark::State& state) {
    // Must come before SDL starts its video subsystem, which is when the driver is chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    // SDL applies these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("ui bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // A failed window also gives a null context, so the one check below covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError("no GL context");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    {
        // The inner scope destroys the renderer and then the engine before the context is deleted,
        // since releasing GL objects needs a live context.
        Engine eng;
        buildHud(eng);
        // One frame prepares the widgets and overlay; the loop then redraws that same state
        // without running the engine again.
        eng.frame(1.0f / 60.0f);
        std::unique_ptr<UiRenderer> renderer = UiRenderer::create(eng, window, context);
        if (!renderer) {
            state.SkipWithError("no ImGui");
        } else {
            for (auto _ : state) {
                glClear(GL_COLOR_BUFFER_BIT);
                renderer->drawFrame();
                // Without this the loop would mostly time the queuing of GL commands, not their
                // execution.
                glFinish();
            }
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_DrawGl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
