// The overlay pass of WeaponLauncher: lock-on marks over targets in the lock cone, then the crosshair.

#include "weapons/WeaponLauncher.h"

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"
#include "weapons/FinderPool.h"
#include "weapons/WeaponSystem.h"

namespace OrdnexWeaponSystem {
namespace {

// A texture centred on a screen point (pixels, origin bottom-left) at 1/`fraction` of its own size; the
// sizes are divided as integers.
void drawCentred(engine::Engine& engine, const std::string& texture, float screenX, float screenY,
                 int fraction) {
    // The integer division rounds down: a 64 pixel wide texture at fraction 3 gives halfW 10 and a
    // drawn width of 21, so the mark can sit a pixel off centre.
    const int w = engine::Overlay::textureWidth(texture);
    const int h = engine::Overlay::textureHeight(texture);
    const int halfW = w / (2 * fraction);
    const int halfH = h / (2 * fraction);
    // The overlay's y runs down from the top while screenY runs up from the bottom, hence the
    // flip: at height 1080 a screenY of 200 becomes 880, less halfH for the top edge.
    const engine::Rect rect(screenX - static_cast<float>(halfW),
                            static_cast<float>(engine::Screen::height()) - screenY -
                                static_cast<float>(halfH),
                            static_cast<float>(w / fraction), static_cast<float>(h / fraction));
    engine::Overlay& overlay = engine::Overlay::of(engine);
    overlay.pushTransform();
    overlay.scaleMarks({screenX, static_cast<float>(engine::Screen::height()) - screenY});
    overlay.drawTexture(rect, texture);
    overlay.popTransform();
}

} // namespace

void WeaponLauncher::onGui() {
    if (!OnActive) return;
    // Seeker gates the lock-on marks alone; the crosshair below is drawn for unguided launchers
    // too.
    if (Seeker) {
        if (FinderPool* finder = WeaponSystem::Finder.get()) {
            for (const std::string& tag : TargetTag) {
                TargetCollector* list = finder->FindTargetTag(tag);
                if (!list) continue;
                for (const engine::Ref<engine::SceneObject>& ref : list->Targets)
                    if (engine::SceneObject* candidate = ref.get();
                        candidate && lockDistance(*candidate) >= 0.0f)
                        drawLockOnMark(*candidate);
            }
        }
    }
    drawCrosshair();
}

// Besides drawing the mark, this moves the crosshair scene object to AimPoint. That happens before
// the view test, so a candidate outside the view still moves it, and it stays put while nothing
// can be locked.
void WeaponLauncher::drawLockOnMark(const engine::SceneObject& candidate) {
    engine::Camera* camera = CurrentCamera.get();
    if (!ShowHUD || !camera) return;
    if (engine::SceneObject* mark = crosshair.get()) {
        mark->transform().setPosition(AimPoint);
        mark->transform().setRotation(engine::Quaternion::lookRotation(transform().forward()));
    }
    const engine::Vector3 toTarget =
        (candidate.transform().position() - camera->transform().position()).normalized();
    // A dot product above 0.5 means within 60 degrees of the camera's forward: 45 degrees off
    // gives 0.71 and is drawn, 70 gives 0.34 and is not. This also drops targets behind the
    // camera, whose projected point would be meaningless.
    if (!(engine::Vector3::dot(toTarget, camera->transform().forward()) > 0.5f)) return;
    const engine::Vector3 s = camera->worldToScreenPoint(candidate.transform().position());
    if (!TargetLockOnTexture.empty()) drawCentred(engine(), TargetLockOnTexture, s.x, s.y, 3);
}

void WeaponLauncher::drawCrosshair() {
    engine::Camera* camera = CurrentCamera.get();
    if (!ShowCrosshair || !camera) return;
    const engine::Vector3 s = camera->worldToScreenPoint(AimPoint);
    // Each call closes a fifth of the gap, so a gap of 100 pixels shrinks to 80, then 64. The
    // easing is per overlay pass, not per second, so its speed follows the pass rate.
    crosshairPos += (s - crosshairPos) / 5.0f;
    if (!CrosshairTexture.empty()) drawCentred(engine(), CrosshairTexture, crosshairPos.x, crosshairPos.y, 7);
}

} // namespace OrdnexWeaponSystem
