/*
 * Keeps a frame in memory as plain records instead of drawing it. beginFrame starts an empty
 * record, beginCamera appends a camera to it, and the draw calls add to the camera appended last.
 * The totals are summed from those records on request, except triangles, which are counted as
 * meshes arrive.
 */
#include "platform/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::beginFrame(int width, int height) {
    frame_ = FrameRecord{};
    frame_.width = width;
    frame_.height = height;
    triangles_ = 0;
}

void NullRenderBackend::beginCamera(const CameraView& view, const SceneLighting& lighting) {
    CameraRecord c;
    c.camera = view.camera;
    c.objectName = view.objectName;
    c.skyTop = lighting.skyTop;
    c.skyHorizon = lighting.skyHorizon;
    c.ambient = lighting.ambient;
    c.lightDirection = lighting.lightDirection;
    c.view = view;
    c.lighting = lighting;
    frame_.cameras.push_back(std::move(c));
}

// The pointer holds only until the next beginCamera, as push_back may move the records.
NullRenderBackend::CameraRecord* NullRenderBackend::camera() {
    return frame_.cameras.empty() ? nullptr : &frame_.cameras.back();
}

void NullRenderBackend::drawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4& model, Color color) {
    // Name and triangles are recorded before the camera check, so they count outside a camera pass
    // too; a null mesh leaves an empty name.
    frame_.meshNames.push_back(mesh ? mesh->name : std::string());
    if (mesh) triangles_ += static_cast<std::int64_t>(mesh->indices.size() / 3);
    if (CameraRecord* c = camera()) {
        ++c->meshes;
        c->meshDraws.push_back(MeshDraw{frame_.meshNames.back(), model, color});
    }
}

void NullRenderBackend::drawParticles(const ParticleBatch& batch) {
    if (CameraRecord* c = camera()) {
        ++c->particleEffects;
        c->particles += static_cast<int>(batch.particles.size());
        // Copied, because the batch only views a buffer that the render system refills for the
        // next effect.
        c->billboards.insert(c->billboards.end(), batch.particles.begin(), batch.particles.end());
    }
}

void NullRenderBackend::drawRibbon(RibbonKind kind, std::span<const RibbonPoint> points) {
    CameraRecord* c = camera();
    if (!c) return;
    (kind == RibbonKind::Line ? c->lines : c->trails) += 1;
    c->ribbons.push_back(Ribbon{kind, std::vector<RibbonPoint>(points.begin(), points.end())});
}

void NullRenderBackend::endFrame() {
    frame_.ended = true;
    ++framesEnded_;
}

FrameStats NullRenderBackend::lastFrameStats() const {
    FrameStats s;
    s.cameras = static_cast<int>(frame_.cameras.size());
    for (const CameraRecord& c : frame_.cameras) {
        s.meshes += c.meshes;
        s.particleEffects += c.particleEffects;
        s.particles += c.particles;
        s.lines += c.lines;
        s.trails += c.trails;
    }
    // One call per mesh, effect or ribbon: an effect of 50 particles adds 1, not 50.
    s.drawCalls = s.meshes + s.particleEffects + s.lines + s.trails;
    s.triangles = triangles_;
    return s;
}

} // namespace engine
