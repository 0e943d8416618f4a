/*
 * Draws the crosshair and the target markers over the 3D view. The frame step picks the projecting
 * camera and the view mode, and the GUI pass draws from those two results. A tag's index travels
 * from the search in DrawNavEnemy to DrawTargetLockon, where it selects the marker texture, so the
 * two lists must stay in the same order. Each drawing method pops the overlay transform it pushed,
 * and an early return has to do the same.
 */
#include "aircraft/Indicator.h"

#include "aircraft/FlightSystem.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"

using engine::Overlay;
using engine::Rect;
using engine::Vector3;

void Indicator::reflect(engine::Reflector& r) {
    r.field("TargetTag", TargetTag)
        .help("Tags of the objects marked; the index picks the marker in NavTexture");
    r.field("NavTexture", NavTexture).help("Marker texture per entry of TargetTag");
    r.field("Crosshair", Crosshair).help("Crosshair texture in the chase view");
    r.field("Crosshair_in", Crosshair_in).help("Crosshair texture in the cockpit view");
    r.field("CrosshairOffset", CrosshairOffset)
        .help("Crosshair offset from the screen centre in the chase view, pixels");
    r.field("CrosshairOffset_in", CrosshairOffset_in)
        .help("Crosshair offset from the screen centre in the cockpit view, pixels");
    r.field("DistanceSee", DistanceSee).help("Objects closer than this, and ahead, get a marker");
    r.field("Alpha", Alpha).help("Opacity of the marks, 0 to 1");
    r.field("CockpitCamera", CockpitCamera)
        .help("The aircraft's cockpit cameras; found on the aircraft when empty");
    r.field("PrimaryCameraIndex", PrimaryCameraIndex)
        .help("The entry of CockpitCamera that counts as the cockpit view");
    r.field("Show", Show).help("Draw the marks");
    r.field("Mode", Mode).help("Chase or cockpit view, worked out every frame");
    r.field("flight", flight).help("The aircraft; found on the object");
    r.field("CurrentCamera", CurrentCamera)
        .help("The camera the marks are projected with; the rendering one");
}

void Indicator::awake() {
    // A list filled beforehand is kept. Otherwise the order in which the child search returns the
    // cameras decides which one PrimaryCameraIndex refers to.
    if (CockpitCamera.empty()) {
        std::vector<engine::Camera*> found;
        object().getComponentsInChildren(found, true);
        for (engine::Camera* c : found) CockpitCamera.emplace_back(c);
    }
    flight = object().getComponent<VolantisKit::FlightSystem>();
}

void Indicator::update() {
    if (!CurrentCamera) CurrentCamera = engine::Camera::main(scene());
    // The camera that is rendering replaces the stored one; when none is reported, the last one
    // stays in use.
    if (engine::Camera* rendering = engine::Camera::current(); rendering && CurrentCamera != rendering)
        CurrentCamera = rendering;

    Mode = NavMode::Third;
    for (std::size_t i = 0; i < CockpitCamera.size(); ++i) {
        const engine::Camera* cam = CockpitCamera[i].get();
        // Only the entry at PrimaryCameraIndex switches to the cockpit view. With that index at 0,
        // an enabled camera at entry 1 leaves the mode at Third.
        if (cam && cam->enabled() && static_cast<int>(i) == PrimaryCameraIndex) Mode = NavMode::Cockpit;
    }
}

void Indicator::drawCentred(const std::string& texture, engine::Vector2 offset) {
    if (texture.empty()) return;
    const int w = Overlay::textureWidth(texture);
    const int h = Overlay::textureHeight(texture);
    // On a screen 1920 wide, a 64 pixel texture starts at 960 - 32 = 928, plus the offset.
    const float x = static_cast<float>(engine::Screen::width() / 2 - w / 2) + offset.x;
    const float y = static_cast<float>(engine::Screen::height() / 2 - h / 2) + offset.y;
    Overlay& overlay = Overlay::of(engine());
    overlay.pushTransform();
    overlay.scaleMarks({static_cast<float>(engine::Screen::width()) * 0.5f,
                        static_cast<float>(engine::Screen::height()) * 0.5f});
    overlay.drawTexture(Rect(x, y, static_cast<float>(w), static_cast<float>(h)), texture);
    overlay.popTransform();
}

void Indicator::onGui() {
    if (!Show) return;
    Overlay& overlay = Overlay::of(engine());
    overlay.pushTransform();
    overlay.setTint(engine::Color(1.0f, 1.0f, 1.0f, Alpha));
    switch (Mode) {
    case NavMode::Third: drawCentred(Crosshair, CrosshairOffset); break;
    case NavMode::Cockpit: drawCentred(Crosshair_in, CrosshairOffset_in); break;
    // This case leaves before the shared pop at the end, so it has to undo the push itself.
    case NavMode::None: overlay.popTransform(); return;
    }
    DrawNavEnemy();
    overlay.popTransform();
}

void Indicator::DrawNavEnemy() {
    const engine::Transform& self = transform();
    for (std::size_t i = 0; i < TargetTag.size(); ++i) {
        for (engine::SceneObject* o : scene().findAllWithTag(TargetTag[i])) {
            const Vector3 toTarget = o->transform().position() - self.position();
            // The dot product of two unit vectors is the cosine of the angle between them; 0.7 is
            // about 45.6 degrees off the nose.
            const float ahead = Vector3::dot(toTarget.normalized(), self.forward());
            if (ahead >= 0.7f && toTarget.length() < DistanceSee)
                DrawTargetLockon(o->transform(), static_cast<int>(i));
        }
    }
}

void Indicator::DrawTargetLockon(engine::Transform& aimtarget, int type) {
    // There may be more tags than marker textures; a tag without a texture of its own gets no
    // marker.
    if (!CurrentCamera || type < 0 || type >= static_cast<int>(NavTexture.size())) return;
    const engine::Transform& cam = CurrentCamera->transform();
    const Vector3 target = aimtarget.position();
    // The caller tested against the aircraft's nose, but the camera can look another way. This
    // keeps targets within 60 degrees of the camera's axis, since a point behind a camera can
    // still project to a place on screen.
    if (Vector3::dot((target - cam.position()).normalized(), cam.forward()) <= 0.5f) return;

    const std::string& texture = NavTexture[static_cast<std::size_t>(type)];
    const int w = Overlay::textureWidth(texture);
    const int h = Overlay::textureHeight(texture);
    const Vector3 s = CurrentCamera->worldToScreenPoint(target);
    // Screen y grows upward, GUI y downward.
    const float guiY = static_cast<float>(engine::Screen::height()) - s.y;
    Overlay& overlay = Overlay::of(engine());
    overlay.pushTransform();
    overlay.scaleMarks({s.x, guiY});
    // On a screen 1080 high, s.y = 900 gives guiY = 180, and a marker 32 high then spans 164 to
    // 196.
    overlay.drawTexture(Rect(s.x - static_cast<float>(w / 2), guiY - static_cast<float>(h / 2),
                             static_cast<float>(w), static_cast<float>(h)),
                        texture);
    overlay.popTransform();
}
