/*
 * Draws the combat overlay: edge arrows, brackets and distances for tagged targets, a hit marker,
 * a damage flash, and speed and altitude readouts. update() gathers the targets into seen_,
 * nearest first, and detects damage by comparing the FlightSystem's HP with last frame's value.
 * onGui() then draws from that state and the two countdowns, hitMarker_ and flash_. Without a
 * FlightSystem on the object nothing is drawn.
 */
#include "aircraft/CombatHud.h"

#include "aircraft/FlightSystem.h"
#include "aircraft/Indicator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"
#include "weapons/CameraEffects.h"
#include "weapons/WeaponMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using engine::Overlay;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float RadToDeg = 57.2957795f;
constexpr engine::Color EnemyRed{1.0f, 0.3f, 0.25f, 1.0f};

// Rounds to the nearest whole number, so 149.6 reads "150 m".
std::string metres(float d) {
    char text[32];
    std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(d)));
    return text;
}

// Draws a texture centred on `at`, `scale` times its own size, turned by `angle` degrees.
void drawTurned(Overlay& overlay, const std::string& texture, Vector2 at, float angle, float scale = 1.0f) {
    const float w = static_cast<float>(Overlay::textureWidth(texture)) * scale;
    const float h = static_cast<float>(Overlay::textureHeight(texture)) * scale;
    overlay.pushTransform();
    // Scaling and turning both use the centre point as pivot, so the picture stays centred on it
    // whatever the angle.
    overlay.scaleMarks(at);
    overlay.rotateAroundPivot(angle, at);
    overlay.drawTexture(Rect(at.x - w / 2, at.y - h / 2, w, h), texture);
    overlay.popTransform();
}
} // namespace

void CombatHud::reflect(engine::Reflector& r) {
    r.field("TargetTag", TargetTag).help("Tags of what gets arrows and brackets");
    r.field("BracketRange", BracketRange).help("Brackets and distances out to this range");
    r.field("ArrowRange", ArrowRange).help("Arrows toward targets out to this range");
    r.field("ArrowMargin", ArrowMargin, {0.0f, 1000.0f}).help("Pixels between the arrows and the screen edge");
    r.field("ArrowTexture", ArrowTexture).help("Arrow picture, pointing right");
    r.field("BracketTexture", BracketTexture).help("Bracket picture");
    r.field("HitTexture", HitTexture).help("Hit marker picture");
    r.field("HitMarkerSeconds", HitMarkerSeconds).help("How long the hit marker shows");
    r.field("FlashSeconds", FlashSeconds).help("How long the damage flash lasts");
    r.field("ShakeOnHit", ShakeOnHit).help("Camera shake when the player is hit");
    r.field("ShowReadouts", ShowReadouts).help("Show the speed and altitude");
    r.field("HitSound", HitSound).help("Sound of the hit marker");
    r.method<CombatHud>(msgs::OnHitTarget, &CombatHud::OnHitTarget);
}

void CombatHud::start() {
    flight_ = object().getComponent<VolantisKit::FlightSystem>();
    // Taking the starting HP here keeps the first update() from seeing a difference that is not
    // damage.
    if (flight_) lastHP_ = flight_->HP;
}

void CombatHud::OnHitTarget() {
    // The sound plays just when no marker is showing. A burst of hits prolongs the marker with a
    // single sound instead of one per hit.
    if (hitMarker_ <= 0.0f)
        if (engine::SoundSource* s = HitSound.get()) s->playOneShot();
    hitMarker_ = HitMarkerSeconds;
}

// Follows the target's sideways and vertical direction from the screen centre until it meets the
// inset border. On a 1920 by 1080 screen with margin 100, the half sizes are 860 and 440. A target
// up and to the right at (1, 1) gives the direction (0.71, -0.71), t = min(1216, 622) = 622, and
// so the point (1400, 100) with an angle of -45 degrees.
CombatHud::EdgeArrow CombatHud::edgeArrow(const Vector3& local, float w, float h, float margin) {
    // Screen direction with GUI y down; straight behind points down.
    Vector2 d{local.x, -local.y};
    const float len = d.length();
    d = len > 1e-4f ? d / len : Vector2{0.0f, 1.0f};
    // At least 1 pixel, so a margin wider than half the screen cannot turn the arrow to the
    // opposite side.
    const float hw = std::max(1.0f, w / 2 - margin), hh = std::max(1.0f, h / 2 - margin);
    // The smaller of the two distances is the border met first. The 1e9 stands in for an axis the
    // direction hardly moves along, avoiding a division by zero.
    const float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f,
                             std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f);
    return {Vector2{w / 2 + d.x * t, h / 2 + d.y * t}, std::atan2(d.y, d.x) * RadToDeg};
}

void CombatHud::update() {
    const float dt = time().deltaTime();
    hitMarker_ = std::max(0.0f, hitMarker_ - dt);
    flash_ = std::max(0.0f, flash_ - dt);
    // Cleared before the early return, so no targets from an earlier frame remain.
    seen_.clear();
    if (!flight_) return;
    const Vector3 self = transform().position();
    // Any fall in HP counts as a hit, whatever caused it. A rise just moves lastHP_ up, so healing
    // does not hide the next hit.
    if (flight_->HP < lastHP_) {
        flash_ = FlashSeconds;
        const engine::SceneObject* by = flight_->LatestHit.get();
        // Without a known attacker the hit is placed 10 units behind the aircraft. The position is
        // copied, so the arrow still has a source if the attacker is gone before the flash ends.
        hitFrom_ = by ? by->transform().position() : self - transform().forward() * 10.0f;
        OrdnexWeaponSystem::CameraEffects::Shake(ShakeOnHit, self);
    }
    lastHP_ = flight_->HP;
    for (const std::string& tag : TargetTag)
        for (engine::SceneObject* o : scene().findAllWithTag(tag)) {
            if (!o->activeInHierarchy()) continue;
            const Vector3 p = o->transform().position();
            const float d = (p - self).length();
            if (d <= ArrowRange) seen_.push_back({p, d});
        }
    // drawTargets() relies on this order to highlight the first entry.
    std::sort(seen_.begin(), seen_.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
}

// Prefers the camera being rendered and falls back to the scene's main camera when there is none.
engine::Camera* CombatHud::camera() const {
    if (engine::Camera* c = engine::Camera::current()) return c;
    return engine::Camera::main(const_cast<CombatHud*>(this)->scene());
}

void CombatHud::drawTargets(const engine::Camera& cam) {
    Overlay& overlay = Overlay::of(engine());
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    const engine::Transform& view = cam.transform();
    const engine::Quaternion toLocal = engine::Quaternion::inverse(view.rotation());
    const Indicator* marks = object().getComponent<Indicator>();
    const Vector3 self = transform().position();
    bool nearest = true;
    overlay.setLabelAlignment(engine::TextAnchor::UpperCenter);
    for (const Seen& s : seen_) {
        const Vector3 local = toLocal * (s.position - view.position());
        const Vector3 sp = cam.worldToScreenPoint(s.position);
        // The depth test is needed because a point behind the camera can still project to
        // coordinates inside the screen.
        const bool onScreen = local.z > 0.0f && sp.x >= 0.0f && sp.x <= w && sp.y >= 0.0f && sp.y <= h;
        if (!onScreen) {
            const EdgeArrow a = edgeArrow(local, w, h, ArrowMargin);
            overlay.setTint(engine::Color(EnemyRed.r, EnemyRed.g, EnemyRed.b, nearest ? 1.0f : 0.4f));
            drawTurned(overlay, ArrowTexture, a.at, a.angle, nearest ? 1.5f : 1.0f);
        } else if (s.distance <= BracketRange) {
            // Screen points have y going up and the overlay has y going down, hence the flip.
            const Vector2 at{sp.x, h - sp.y};
            // True when an Indicator with Show on is present and the target is within its
            // DistanceSee and about 45 degrees of the nose. The bracket is then left out, while
            // the distance label is still drawn.
            const bool marked = marks && marks->Show && s.distance < marks->DistanceSee &&
                                Vector3::dot((s.position - self).normalized(), transform().forward()) >= 0.7f;
            overlay.setTint(engine::Color(1.0f, 1.0f, 1.0f, nearest ? 0.95f : 0.7f));
            if (!marked) drawTurned(overlay, BracketTexture, at, 0.0f, 0.75f);
            overlay.pushTransform();
            overlay.scaleMarks(at);
            overlay.drawLabel(Rect(at.x - 60, at.y + 20, 120, 20), metres(s.distance));
            overlay.popTransform();
        }
        // Cleared after the first entry even if that drew nothing: when the nearest target is in
        // view but beyond BracketRange, no other one is highlighted in its place.
        nearest = false;
    }
}

void CombatHud::drawFlash(const engine::Camera& cam) {
    Overlay& overlay = Overlay::of(engine());
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // Falls from 1 to 0 as the flash fades. With FlashSeconds at 0.5 and 0.25 left, k is 0.5 and
    // the red wash has an alpha of 0.09. The 0.01 floor prevents division by zero.
    const float k = flash_ / std::max(0.01f, FlashSeconds);
    overlay.setTint(engine::Color(1.0f, 0.1f, 0.05f, 0.18f * k));
    overlay.drawTexture(Rect(0, 0, w, h), "white");
    const Vector3 local = engine::Quaternion::inverse(cam.transform().rotation()) *
                          (hitFrom_ - cam.transform().position());
    // On a ring round the sight rather than the screen edge: where the eye already is.
    const EdgeArrow a = edgeArrow(local, 2 * 170.0f, 2 * 170.0f, 0.0f);
    overlay.setTint(engine::Color(1.0f, 0.15f, 0.1f, k));
    // edgeArrow() worked in a 340 pixel square, so subtracting 170 recentres its result on the
    // screen. A hit from the right gives (340, 170), drawn 170 pixels right of the centre.
    drawTurned(overlay, ArrowTexture, Vector2{w / 2 - 170.0f + a.at.x, h / 2 - 170.0f + a.at.y}, a.angle, 1.8f);
}

void CombatHud::onGui() {
    const engine::Camera* cam = camera();
    if (!cam || !flight_) return;
    Overlay& overlay = Overlay::of(engine());
    overlay.pushTransform();
    drawTargets(*cam);
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    if (ShowReadouts) {
        char speed[32], altitude[32];
        std::snprintf(speed, sizeof speed, "SPD %d", static_cast<int>(std::lround(flight_->VelocitySpeed)));
        // Altitude here is the world y coordinate, not the height above the ground below.
        std::snprintf(altitude, sizeof altitude, "ALT %d", static_cast<int>(std::lround(transform().position().y)));
        overlay.pushTransform();
        overlay.scaleMarks({w / 2, h / 2});
        overlay.setTint(engine::Color(0.6f, 1.0f, 0.65f, 0.9f));
        overlay.setLabelAlignment(engine::TextAnchor::MiddleRight);
        // The two boxes leave a gap of 110 pixels on either side of the centre; the alignments
        // make both texts grow outwards from it.
        overlay.drawLabel(Rect(w / 2 - 260, h / 2 - 12, 150, 24), speed);
        overlay.setLabelAlignment(engine::TextAnchor::MiddleLeft);
        overlay.drawLabel(Rect(w / 2 + 110, h / 2 - 12, 150, 24), altitude);
        overlay.popTransform();
    }
    if (hitMarker_ > 0.0f) {
        overlay.setTint(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        drawTurned(overlay, HitTexture, Vector2{w / 2, h / 2}, 0.0f);
    }
    // Drawn last, so the red wash lies over the targets and readouts.
    if (flash_ > 0.0f) drawFlash(*cam);
    overlay.popTransform();
}
