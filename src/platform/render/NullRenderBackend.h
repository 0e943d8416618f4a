#pragma once

#include "platform/render/RenderBackend.h"

#include <string>
#include <vector>

namespace engine {

// Draws nothing; records what each frame submitted, for tests. Draw calls outside a camera pass are not
// recorded (meshNames excepted). A headless run makes one that keeps nothing and is given no scene.
class NullRenderBackend : public RenderBackend {
public:
    enum class Keep { Frames, Nothing };
    explicit NullRenderBackend(Keep keep = Keep::Frames) : keep_(keep) {}

    struct MeshDraw {
        std::string mesh;
        Matrix4 model;
        Color color;
    };
    struct Ribbon {
        RibbonKind kind;
        std::vector<RibbonPoint> points;
    };
    struct CameraRecord {
        const Camera* camera = nullptr;
        std::string objectName;
        int meshes = 0;
        int particleEffects = 0;
        int particles = 0;
        int lines = 0;
        int trails = 0;
        Color skyTop;
        Color skyHorizon;
        Color ambient;
        Vector3 lightDirection;
        // The whole of what the camera pass was given, and what it was asked to draw.
        CameraView view;
        SceneLighting lighting;
        std::vector<MeshDraw> meshDraws;         // in order
        std::vector<BillboardVertex> billboards; // every particle, all effects, in order
        std::vector<Ribbon> ribbons;             // lines and trails, in order
    };
    struct FrameRecord {
        int width = 0;
        int height = 0;
        std::vector<CameraRecord> cameras;
        std::vector<std::string> meshNames; // every mesh submitted, all cameras, in order
        bool ended = false;
    };

    void beginFrame(int width, int height) override;
    void beginCamera(const CameraView& view, const SceneLighting& lighting) override;
    void drawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4& model, Color color) override;
    void drawParticles(const ParticleBatch& batch) override;
    void drawRibbon(RibbonKind kind, std::span<const RibbonPoint> points) override;
    void endCamera() override {}
    void endFrame() override;
    FrameStats lastFrameStats() const override;
    bool wantsScene() const override { return keep_ == Keep::Frames; }

    // The frame being recorded or recorded last.
    const FrameRecord& lastFrame() const { return frame_; }
    int framesEnded() const { return framesEnded_; }

private:
    CameraRecord* camera();

    Keep keep_;
    FrameRecord frame_;
    std::int64_t triangles_ = 0;
    int framesEnded_ = 0;
};

} // namespace engine
