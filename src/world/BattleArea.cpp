/*
 * Watches the horizontal distance of the player's aircraft from this object and takes over its
 * autopilot when it strays too far. update sets the warning flag and, past Radius, starts a
 * turn-back: it saves the aircraft's autopilot settings once, then overrides them each frame until
 * giveBack restores them. onGui draws from the flags and the pulse clock that update keeps.
 */
#include "world/BattleArea.h"

#include "aircraft/FlightSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"
#include "scenes/StageObjects.h"

#include <cmath>

using engine::Vector3;

void BattleArea::reflect(engine::Reflector& r) {
    r.field("Radius", Radius).help("Past this distance the autopilot flies the player back");
    r.field("WarningRadius", WarningRadius).help("Past this distance the warning shows");
    r.field("ReturnHeight", ReturnHeight).help("Height above the centre the turn-back flies to");
    r.field("Player", Player).help("The aircraft kept in; the object tagged \"Player\" when empty");
    r.field("Warning", Warning).help("Text of the warning");
}

float BattleArea::distanceFromCentre(const Vector3& point) const {
    // Height is ignored: a point 300 away in x and 400 in z is 500 from the centre at whatever
    // altitude.
    const Vector3 c = transform().position();
    return std::hypot(point.x - c.x, point.z - c.z);
}

void BattleArea::update() {
    pulseTime_ += engine().time().unscaledDeltaTime();
    if (!Player) Player = scene().findWithTag(tags::Player);
    engine::SceneObject* player = Player.get();
    auto* flight = player ? player->getComponent<VolantisKit::FlightSystem>() : nullptr;
    // With no aircraft to steer, a turn-back in progress is dropped and the saved settings are not
    // written anywhere, so a later aircraft starts with a clean state.
    if (!flight) {
        warning_ = false;
        turning_ = false;
        return;
    }
    const Vector3 at = player->transform().position();
    const float d = distanceFromCentre(at);
    warning_ = d > WarningRadius;
    const Vector3 centre = transform().position();
    // The settings are saved only on the frame the turn starts. Saving them again later would
    // record the forced values, and giveBack would leave the autopilot on.
    if (!turning_ && d > Radius) {
        turning_ = true;
        savedAutoPilot_ = flight->AutoPilot;
        savedFollowTarget_ = flight->FollowTarget;
        flight->positionTarget = at + player->transform().forward() * 200.0f;
    }
    if (!turning_) return;
    // Written every frame of the turn, so a change made to these flags elsewhere does not end it
    // early.
    flight->AutoPilot = true;
    flight->FollowTarget = true;
    flight->PositionTarget = Vector3(centre.x, centre.y + ReturnHeight, centre.z);
    // Back inside and pointing in: the player flies again.
    Vector3 inward = Vector3(centre.x - at.x, 0.0f, centre.z - at.z).normalized();
    Vector3 heading = player->transform().forward();
    // The heading is flattened so that a steep climb or dive does not count against pointing
    // inward.
    heading.y = 0.0f;
    // Inside WarningRadius any heading will do; between the two radii the nose must be within
    // about 37 degrees of the centre. At 2000 with the default radii, 30 degrees off (0.87) ends
    // the turn and 45 degrees off (0.71) does not. An aircraft still heading out would soon cross
    // Radius again.
    if (d < WarningRadius || (d < Radius && Vector3::dot(heading.normalized(), inward) > 0.8f)) giveBack();
}

void BattleArea::giveBack() {
    // warning_ is left alone, so a turn that ends between the radii keeps the warning up, with its
    // second line back to "Turn back now".
    turning_ = false;
    if (engine::SceneObject* player = Player.get())
        if (auto* flight = player->getComponent<VolantisKit::FlightSystem>()) {
            flight->AutoPilot = savedAutoPilot_;
            flight->FollowTarget = savedFollowTarget_;
        }
}

void BattleArea::onGui() {
    if (!warning_ || Warning.empty()) return;
    engine::Overlay& overlay = engine::Overlay::of(engine());
    // A slow pulse, from the unscaled clock so it still reads while the game is slowed.
    const float pulse = 0.65f + 0.35f * std::sin(pulseTime_ * 6.0f);
    const float w = 520.0f, h = 40.0f;
    const float x = 0.5f * (static_cast<float>(engine::Screen::width()) - w);
    // Below the aircraft, clear of the wave banner and the countdown in the upper half.
    const float y = 0.64f * static_cast<float>(engine::Screen::height());
    overlay.pushTransform();
    overlay.scaleMarks({0.5f * static_cast<float>(engine::Screen::width()), y + 0.5f * (h + 28.0f)});
    // A dark band behind the two lines keeps them readable over a bright sky.
    overlay.setTint(engine::Color{0.0f, 0.0f, 0.0f, 0.4f});
    // The two lines cover y to y + 64 and the band y - 4 to y + 68, a margin of 4 pixels above and
    // below.
    overlay.drawTexture(engine::Rect(x, y - 4.0f, w, h + 32.0f), "white");
    overlay.setLabelAlignment(engine::TextAnchor::MiddleCenter);
    // pulse swings between 0.3 and 1.0 about once a second, so the text fades but never vanishes.
    overlay.setTint(engine::Color{1.0f, 0.35f, 0.25f, pulse});
    overlay.drawLabel(engine::Rect(x, y, w, h), Warning);
    overlay.setTint(engine::Color{1.0f, 0.85f, 0.8f, 0.8f * pulse});
    overlay.drawLabel(engine::Rect(x, y + h, w, 24.0f), turning_ ? "Turning back" : "Turn back now");
    overlay.popTransform();
    overlay.setLabelAlignment(engine::TextAnchor::UpperLeft);
}
