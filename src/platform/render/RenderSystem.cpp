/*
 * Walks the active scene once a frame and turns its components into calls on the backend. render
 * opens the frame, gathers the components and draws them for each enabled camera in depth order;
 * afterGui then closes the scene, runs the overlay drawers, ends the frame and saves a requested
 * screenshot. frameOpen_ links the two halves, so that afterGui can open a frame when render did
 * not. The gathered pointers and the scratch lists keep their storage between frames, but their
 * contents are good only for the frame that filled them.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>

namespace engine {

namespace {

// Takes a snapshot of the camera's pose and lens, so the backend works from one fixed set of
// values for the whole pass. The camera pointer is not owning.
CameraView makeView(const Camera& camera, bool clearDepthOnly) {
    const Transform& t = camera.object().transform();
    CameraView v;
    v.camera = &camera;
    v.objectName = camera.object().name();
    v.position = t.position();
    v.rotation = t.rotation();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    v.fieldOfView = camera.fieldOfView;
    v.nearClip = camera.nearClip;
    v.farClip = camera.farClip;
    v.aspect = camera.aspect();
    v.backgroundColor = camera.backgroundColor;
    v.clearDepthOnly = clearDepthOnly;
    v.view = Matrix4::view(v.position, v.rotation);
    v.projection = Matrix4::perspective(v.fieldOfView, v.aspect, v.nearClip, v.farClip);
    // The view matrix applies first, then the projection, as the product acts on column vectors
    // from the right.
    v.viewProjection = v.projection * v.view;
    return v;
}

// Merges the light and the scene's settings into one value that renderScene shares between its
// cameras; only the sky flag changes from one to the next.
SceneLighting makeLighting(Scene& scene, const Light* sun, double time) {
    SceneLighting l;
    if (sun) {
        l.lightDirection = sun->object().transform().forward();
        l.lightColor = sun->color;
        l.lightIntensity = sun->intensity;
    } else {
        // No sun: the scene is lit by its ambient light alone.
        l.lightDirection = l.lightDirection.normalized();
        l.lightIntensity = 0.0f;
    }
    const RenderSettings& s = scene.renderSettings();
    l.ambient = s.ambientColor * s.ambientIntensity;
    // Alpha is put back to the setting's own value, so that an intensity of 2 brightens the colour
    // without touching it.
    l.ambient.a = s.ambientColor.a;
    l.fog = s.fog;
    l.fogColor = s.fogColor;
    l.fogStart = s.fogStart;
    l.fogEnd = s.fogEnd;
    l.skyTop = s.blendedSkyTop();
    l.skyHorizon = s.blendedSkyHorizon();
    l.cloudCover = s.cloudCover;
    // Clouds dim with the sky at night.
    l.cloudColor = Color::lerp(s.cloudColor * 0.4f, s.cloudColor, s.skyBlend);
    l.cloudColor.a = 1.0f;
    l.cloudAltitude = s.cloudAltitude;
    l.cloudScale = s.cloudScale;
    l.wind = s.wind;
    // The sun's glow fades out with the day: a strength of 0.5 at a skyBlend of 0.5 gives 0.25,
    // and at night it is 0.
    l.sunGlow = s.sunGlow * s.skyBlend;
    l.time = time;
    return l;
}

} // namespace

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), backend_(std::make_unique<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    // A frame opened on the old backend does not count for the new one; afterGui then begins a
    // frame on it before ending it.
    frameOpen_ = false;
}

int RenderSystem::addOverlayDrawer(std::function<void()> drawer) {
    // Ids start at 1 and rise with each drawer, so removing one does not free its id for another.
    drawers_.push_back(Drawer{nextDrawerId_, std::move(drawer)});
    return nextDrawerId_++;
}

void RenderSystem::removeOverlayDrawer(int id) {
    std::erase_if(drawers_, [id](const Drawer& d) { return d.id == id; });
}

void RenderSystem::render() {
    backend_->beginFrame(Screen::width(), Screen::height());
    frameOpen_ = true;
    // Forgets the last frame's camera before anything is drawn, so a frame without cameras does
    // not leave an old one current.
    Camera::setCurrent(nullptr);
    if (backend_->wantsScene()) renderScene(engine_.activeScene());
}

void RenderSystem::gather(const Scene& scene) {
    drawn_.lights.clear();
    drawn_.cameras.clear();
    drawn_.meshes.clear();
    drawn_.effects.clear();
    drawn_.lines.clear();
    drawn_.trails.clear();
    // One walk over the active objects, in scene order (creation order, then component order): what each
    // list holds, and its order, is what a separate look-up per kind would give.
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        o->appendComponents(drawn_.lights);
        o->appendComponents(drawn_.cameras);
        o->appendComponents(drawn_.meshes);
        o->appendComponents(drawn_.effects);
        o->appendComponents(drawn_.lines);
        o->appendComponents(drawn_.trails);
    }
}

void RenderSystem::renderScene(Scene& scene) {
    gather(scene);
    std::vector<Camera*>& cameras = drawn_.cameras;
    // Disabled cameras go before the sort, so index 0 is the first camera really drawn, the one
    // that gets the sky.
    std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
    if (cameras.empty()) return;
    // The sort is stable: cameras of equal depth keep their scene order, so which one draws on top
    // does not change from frame to frame.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    const std::vector<MeshRenderer*>& meshes = drawn_.meshes;
    const std::vector<ParticleEffect*>& effects = drawn_.effects;
    const std::vector<LineRenderer*>& lines = drawn_.lines;
    const std::vector<TrailRenderer*>& trails = drawn_.trails;
    const Light* sun = nullptr;
    for (const Light* light : drawn_.lights)
        if (light->enabled() && light->type == LightType::Directional) {
            sun = light;
            break;
        }
    SceneLighting lighting = makeLighting(scene, sun, engine_.time().time());

    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        Camera::setCurrent(camera);
        // Later cameras draw over the first one's picture: no sky, no colour clear.
        lighting.sky = i == 0;
        backend_->beginCamera(makeView(*camera, i > 0), lighting);

        for (MeshRenderer* r : meshes) {
            if (!r->enabled() || !r->visible) continue;
            auto mesh = r->meshAsset();
            if (!mesh) continue;
            const Transform& t = r->object().transform();
            backend_->drawMesh(mesh, Matrix4::trs(t.position(), t.rotation(), t.lossyScale()), r->color);
        }

        for (ParticleEffect* fx : effects) {
            if (!fx->enabled() || fx->particles().empty()) continue;
            // One scratch list serves every effect in turn, so the backend must use or copy the
            // span before drawParticles returns. The ribbon list below is under the same rule.
            billboards_.clear();
            for (const ParticleEffect::Particle& p : fx->particles())
                billboards_.push_back(BillboardVertex{p.position, fx->sizeOf(p), fx->colorOf(p)});
            backend_->drawParticles(ParticleBatch{billboards_, fx->additive});
        }

        for (LineRenderer* line : lines) {
            if (!line->enabled() || line->positionCount() < 2) continue;
            ribbon_.clear();
            // At least two points are certain here, so this is never zero. Three points get the
            // fractions 0, 0.5 and 1.
            const float last = static_cast<float>(line->positionCount() - 1);
            for (int k = 0; k < line->positionCount(); ++k) {
                const float f = static_cast<float>(k) / last;
                ribbon_.push_back(RibbonPoint{line->positions[static_cast<std::size_t>(k)], line->width,
                                              Color::lerp(line->startColor, line->endColor, f)});
            }
            backend_->drawRibbon(RibbonKind::Line, ribbon_);
        }

        for (TrailRenderer* trail : trails) {
            if (!trail->enabled() || trail->points().size() < 2) continue;
            ribbon_.clear();
            // Oldest first: the tail has the end width and colour, the head the start ones.
            for (const TrailRenderer::Point& p : trail->points()) {
                // Age runs from 0 at the newest point to 1 at expiry: with widths of 1 and 0, a
                // point a quarter through its life is 0.75 wide.
                const float f = trail->ageFraction(p);
                ribbon_.push_back(RibbonPoint{p.position, mathf::lerp(trail->startWidth, trail->endWidth, f),
                                              Color::lerp(trail->startColor, trail->endColor, f)});
            }
            backend_->drawRibbon(RibbonKind::Trail, ribbon_);
        }

        backend_->endCamera();
    }
}

void RenderSystem::afterGui() {
    // A system made during the overlay pass missed this frame's render: still close a whole frame.
    if (!frameOpen_) {
        backend_->beginFrame(Screen::width(), Screen::height());
        frameOpen_ = true;
    }
    // The scene must be closed before the drawers run, so that they draw at the window's full size
    // over the finished picture.
    backend_->endScene();
    // Copied: a drawer may add or remove drawers.
    const std::vector<Drawer> drawers = drawers_;
    for (const Drawer& d : drawers)
        if (d.fn) d.fn();
    backend_->endFrame();
    frameOpen_ = false;
    if (!pendingScreenshot_.empty()) {
        // The request is taken out before saving, so a failed save is not tried again on the next
        // frame. It runs after endFrame because the backend reads back the frame it drew last.
        const std::filesystem::path png = std::move(pendingScreenshot_);
        pendingScreenshot_.clear();
        saveScreenshot(png);
    }
}

void RenderSystem::sceneUnloading(Scene& scene) {
    // Keeps the current-camera pointer from outliving the scene that holds the camera; a camera of
    // another scene stays current.
    if (Camera* c = Camera::current(); c && &c->scene() == &scene) Camera::setCurrent(nullptr);
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& png) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Checks the size as well as the result, since the PNG writer reads width * height * 4 bytes
    // whatever the vector holds.
    if (!backend_->readPixels(width, height, rgba) || width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::line("Screenshot " + png.string() + " not saved: the renderer has no pixels");
        return false;
    }
    if (stbi_write_png(png.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::line("Screenshot " + png.string() + " not saved: cannot write the file");
        return false;
    }
    return true;
}

// Only one request is held: a second one before the frame ends replaces the first, and an empty
// path cancels it.
void RenderSystem::requestScreenshot(std::filesystem::path png) { pendingScreenshot_ = std::move(png); }

} // namespace engine
