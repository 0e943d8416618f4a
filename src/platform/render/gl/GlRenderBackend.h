#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlShaders.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws frames with OpenGL 3.3 core into the current context's default framebuffer: a sky gradient with sun
// and clouds behind everything, lit meshes (ground and water meshes with procedural surface detail) (vertex
// colour times material colour, one directional light plus ambient), distance fog, round billboard particles
// and camera-facing ribbons. Meshes whose bounds lie outside the view are skipped; ground wholly beyond the
// reach of its finer detail is drawn by a program without it. Meshes go to the GPU once and stay cached
// while the Mesh lives.
class GlRenderBackend : public RenderBackend {
public:
    // Needs a current GL 3.3 core context (Window::open makes one). Null, with one log line, when the shaders
    // do not build.
    static std::unique_ptr<GlRenderBackend> create();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void beginFrame(int width, int height) override;
    void beginCamera(const CameraView& view, const SceneLighting& lighting) override;
    void drawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4& model, Color color) override;
    void drawParticles(const ParticleBatch& batch) override;
    void drawRibbon(RibbonKind kind, std::span<const RibbonPoint> points) override;
    void endCamera() override;
    void endScene() override;
    bool readPixelsAsync(bool start, int& width, int& height, std::vector<std::uint8_t>& rgba) override;
    void endFrame() override;
    void setSceneScale(float scale) override;

    // Reads the framebuffer, so call it after endFrame and before the window swaps.
    bool readPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) override;
    FrameStats lastFrameStats() const override { return lastStats_; }

    // Waits until everything submitted so far is drawn (benchmarks time whole frames with it).
    void finish();

    // Meshes on the GPU now (entries of meshes that died are dropped at the end of each frame).
    std::size_t cachedMeshCount() const { return meshes_.size(); }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> owner; // expired: the mesh died and its address may be reused
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0; // 0 for a mesh that could not be uploaded (reported once)
        bool hasNormals = true;
        float longestEdge = 0.0f; // of its triangles, in its own space
    };
    struct Programs;
    struct EffectVertex {
        float x, y, z;
        float r, g, b, a;
        float u, v; // -1..1 across a particle (for its round falloff); 0 on ribbons
    };

    GlRenderBackend() = default;
    bool init();
    // Draws every program once in every state a frame uses, so none is built on first use in a stage.
    void warmUp();
    const GpuMesh* upload(const std::shared_ptr<const Mesh>& mesh);
    void dropDeadMeshes();
    void drawSky();
    // The mesh's bounding box lies wholly outside the camera's view (not drawn; still counted as a mesh).
    bool outsideView(const Mesh& mesh, const Matrix4& model) const;
    // How near the camera comes to the mesh's box in the world and how far its farthest corner lies (0 and
    // infinity without bounds).
    struct Reach {
        float nearest, farthest;
    };
    Reach reachOf(const Mesh& mesh, const Matrix4& model) const;
    // A mesh ready to draw; opaque ones wait in opaque_ until the camera's sky or first blended draw.
    struct QueuedMesh {
        std::shared_ptr<const Mesh> mesh; // kept alive, so its GPU entry stays while it waits
        const GpuMesh* gpu;
        glsl::MeshShading shading;
        Matrix4 model;
        Color color;
        int layer; // drawn in layer order, then nearest first
        float nearest;
        float clipFrom, clipTo; // the distances from the camera this draw keeps (infinite: no plane)
    };
    // The draws of one mesh, in the cheapest programs that draw it as the full one would: ground drawn in
    // bands of distance, each leaving out the detail layers that have faded before it begins.
    void queue(const std::shared_ptr<const Mesh>& mesh, const GpuMesh& gpu, const Matrix4& model, Color color,
               std::vector<QueuedMesh>& into) const;
    void submit(const QueuedMesh& mesh);
    // Draws the queued opaque meshes, nearest first, the small plain ones together in one draw.
    void flushOpaque();
    void drawBatch(std::int64_t triangles);
    // The window's own clear, when beginFrame's is still owed (no camera covered it).
    void clearWindowIfPending();
    void makeDetailTexture();
    void bindDetailTexture();
    // Particles and ribbons wait in effectScratch_ while they blend the same way, and go in one draw: the
    // same triangles in the same order as a draw each.
    void beginEffects(bool additive);
    void flushEffects();
    void drawEffect(const std::vector<EffectVertex>& vertices, bool additive);

    std::unique_ptr<Programs> programs_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    unsigned skyVao_ = 0;
    unsigned detailTexture_ = 0; // tiling noise for ground detail, ripples and clouds
    unsigned batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
    std::vector<float> batchVertices_;
    std::vector<std::uint32_t> batchIndices_;
    unsigned effectVao_ = 0;
    unsigned effectVbo_ = 0;
    std::size_t effectCapacity_ = 0; // vertices the effect buffer holds

    int width_ = 0;
    int height_ = 0;
    // Below full scale the cameras draw into an offscreen framebuffer of the scaled size, stretched onto the
    // window before the HUD.
    float sceneScale_ = 1.0f;
    int sceneWidth_ = 0;
    int sceneHeight_ = 0;
    unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneFboWidth_ = 0, sceneFboHeight_ = 0;
    bool sceneOffscreen_ = false;
    // Two pixel buffers taking turns: one being filled by the GPU while the other is read.
    unsigned readBuffers_[2] = {0, 0};
    int readWidth_[2] = {0, 0}, readHeight_[2] = {0, 0};
    bool readPending_[2] = {false, false};
    int readNext_ = 0;
    bool frameDrawn_ = false; // a frame ended since the backend was made
    bool glErrorReported_ = false;
    bool skyPending_ = false; // this camera's sky is still to be drawn
    bool windowClearPending_ = false;
    std::vector<QueuedMesh> opaque_, blended_;
    CameraView view_;
    SceneLighting lighting_;
    FrameStats stats_;
    FrameStats lastStats_;
    std::vector<EffectVertex> effectScratch_, ribbonScratch_;
    bool effectsAdditive_ = false;
    std::vector<BillboardVertex> sortScratch_;
};

} // namespace engine
