#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/render/RenderBackend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Engine;
class LineRenderer;
class Light;
class MeshRenderer;
class ParticleEffect;
class Scene;
class TrailRenderer;

// Draws the running scene every frame through a backend (null until the program installs the GL one). For
// each enabled camera by depth: sky, meshes, particles, lines and trails, lit by the first enabled
// directional light and the scene's ambient light, fogged by its render settings. Effects with no particle
// out, and lines or trails of fewer than two points, are not submitted. After the overlay pass the overlay
// drawers run (the UI layer draws its widgets there, with the GL context current), then the frame ends and a
// requested screenshot is taken.
class RenderSystem : public EngineSystem {
public:
    static constexpr SystemOrder Order = SystemOrder::Render;
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // Replaces the backend (null: back to the null backend). The GL backend needs its context current.
    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }

    // Runs in afterGui, in the order added, after every component's onGui. Returns an id for removal.
    int addOverlayDrawer(std::function<void()> drawer);
    void removeOverlayDrawer(int id);

    // Writes the frame drawn last as a PNG (call before the window swaps, or use requestScreenshot). False,
    // with one log line, when the backend has no pixels or the file cannot be written.
    bool saveScreenshot(const std::filesystem::path& png);
    // Saves at the end of the next frame, overlay included.
    void requestScreenshot(std::filesystem::path png);

    FrameStats lastFrameStats() const { return backend_->lastFrameStats(); }

    // EngineSystem hooks.
    void render() override;
    void afterGui() override;
    void sceneUnloading(Scene& scene) override;

private:
    struct Drawer {
        int id;
        std::function<void()> fn;
    };

    void renderScene(Scene& scene);
    // Fills drawn_ from the scene's active objects in one walk.
    void gather(const Scene& scene);

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Drawer> drawers_;
    int nextDrawerId_ = 1;
    bool frameOpen_ = false;
    std::filesystem::path pendingScreenshot_;
    // What the frame draws, gathered in scene order; kept to reuse the storage every frame.
    struct Drawn {
        std::vector<Light*> lights;
        std::vector<Camera*> cameras;
        std::vector<MeshRenderer*> meshes;
        std::vector<ParticleEffect*> effects;
        std::vector<LineRenderer*> lines;
        std::vector<TrailRenderer*> trails;
    };
    Drawn drawn_;
    // Scratch buffers reused every frame.
    std::vector<BillboardVertex> billboards_;
    std::vector<RibbonPoint> ribbon_;
};

} // namespace engine
