#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Matrix4.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Camera;

// What one camera sees with, in the frame the render system hands to a backend.
struct CameraView {
    const Camera* camera = nullptr;
    std::string objectName;
    Vector3 position;
    Quaternion rotation;
    Vector3 right, up, forward;
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 6000.0f;
    float aspect = 16.0f / 9.0f;
    Color backgroundColor;
    bool clearDepthOnly = false; // a later camera draws over the ones before it
    Matrix4 view;
    Matrix4 projection;
    Matrix4 viewProjection;
};

// Scene-wide light and atmosphere for one camera pass.
struct SceneLighting {
    Vector3 lightDirection{0.3f, -1.0f, 0.5f}; // where the light shines towards (unit)
    Color lightColor = Color::white();
    float lightIntensity = 1.0f;            // 0 when the scene has no enabled directional light
    Color ambient{0.5f, 0.55f, 0.6f, 1.0f}; // colour times intensity
    bool fog = false;
    Color fogColor;
    float fogStart = 300.0f;
    float fogEnd = 3000.0f;
    Color skyTop;
    Color skyHorizon;
    bool sky = true; // draw the sky gradient behind everything (the first camera of a frame only)
    float cloudCover = 0.0f;
    Color cloudColor = Color::white();
    float cloudAltitude = 1500.0f;
    float cloudScale = 900.0f;
    Vector2 wind;
    float sunGlow = 0.0f;
    double time = 0.0; // game seconds, for the drift of clouds and ripples
};

struct BillboardVertex {
    Vector3 position; // centre, world
    float size;       // edge, world units
    Color color;
};

// A particle effect's live particles, ready to draw.
struct ParticleBatch {
    std::span<const BillboardVertex> particles;
    bool additive = false;
};

struct RibbonPoint {
    Vector3 position; // world
    float width;
    Color color;
};

enum class RibbonKind { Line, Trail };

struct FrameStats {
    int cameras = 0;
    int meshes = 0;
    int particleEffects = 0;
    int particles = 0;
    int lines = 0;
    int trails = 0;
    int drawCalls = 0;
    std::int64_t triangles = 0;
};

// Where the render system sends a frame. The null backend only records; the GL backend draws. Calls come in
// this order each frame: beginFrame, then for each camera beginCamera .. draw* .. endCamera, then endFrame
// (after the overlay drawers ran). beginFrame clears the whole surface to black: a frame with no camera shows
// nothing else. Ribbon points may repeat a position (an object standing still leaves equal trail points).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void beginFrame(int width, int height) = 0;
    virtual void beginCamera(const CameraView& view, const SceneLighting& lighting) = 0;
    virtual void drawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4& model, Color color) = 0;
    virtual void drawParticles(const ParticleBatch& batch) = 0;
    virtual void drawRibbon(RibbonKind kind, std::span<const RibbonPoint> points) = 0;
    virtual void endCamera() = 0;
    // The cameras are done; what follows (the HUD and menus) is drawn at the window's full size.
    virtual void endScene() {}
    virtual void endFrame() = 0;
    // The share of the window's pixels (per side) the cameras draw at, 0.5 .. 1; a backend that cannot
    // scale ignores it.
    virtual void setSceneScale(float scale) {}

    // The pixels of the frame drawn last (rows top first, RGBA8); false when this backend has none.
    virtual bool readPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) { return false; }
    // For recording: starts copying the frame drawn last into a buffer on the GPU (no wait, when `start`) and
    // returns in `rgba` (rows top first) the frame whose copy began on the call before; false while there is
    // none. Called with `start` false, it only returns the copy still outstanding.
    virtual bool readPixelsAsync(bool start, int& width, int& height, std::vector<std::uint8_t>& rgba) {
        return false;
    }
    // Counts of the frame drawn last.
    virtual FrameStats lastFrameStats() const = 0;
    // False for a backend that neither draws nor keeps what it is given: the render system then skips the
    // scene's cameras, meshes, particles and ribbons (a headless run), and only opens and closes frames.
    virtual bool wantsScene() const { return true; }
};

} // namespace engine
