/*
 * Draws the cockpit overlay in place of the base class's GUI pass, which it does not call. It
 * still relies on the inherited update for Mode and the projecting camera, and reuses the base's
 * crosshair and marker drawing. The horizon and ladder get a nested transform of their own, so
 * their roll does not turn the crosshair, markers or speed label.
 */
#include "aircraft/ModernIndicator.h"

#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"

#include <cstdio>

using engine::Overlay;
using engine::Rect;

void ModernIndicator::reflect(engine::Reflector& r) {
    // Without the base call the inherited tags, textures and offsets would not be registered for
    // this class.
    Indicator::reflect(r);
    r.field("HlineTexture", HlineTexture).help("Horizon line texture");
    r.field("HlineStepTexture", HlineStepTexture).help("Pitch ladder texture, repeating vertically");
}

void ModernIndicator::onGui() {
    if (!Show || Mode != NavMode::Cockpit) return;
    Overlay& overlay = Overlay::of(engine());
    const int sw = engine::Screen::width();
    const int sh = engine::Screen::height();
    const float cx = static_cast<float>(sw / 2);
    const float cy = static_cast<float>(sh / 2);

    overlay.pushTransform();
    overlay.setTint(engine::Color::green());
    // The modern view places its crosshair with the chase-view offset.
    drawCentred(Crosshair_in, CrosshairOffset);
    DrawNavEnemy();

    overlay.pushTransform();
    overlay.scaleMarks({cx, cy});
    overlay.rotateAroundPivot(transform().eulerAngles().z, {cx, cy});
    drawCentred(HlineTexture, {});
    if (!HlineStepTexture.empty()) {
        const int w = Overlay::textureWidth(HlineStepTexture);
        // Five repeats over 400 pixels, scrolling one repeat per 100 units of altitude.
        const float altitude = transform().position().y;
        // Starting 200 pixels above the centre puts the middle of the strip on it. At an altitude
        // of 250 the texture is sampled from 2.5 repeats in.
        overlay.drawTexture(Rect(cx - static_cast<float>(w / 2), cy - 200.0f, static_cast<float>(w), 400.0f),
                            HlineStepTexture, Rect(1.0f, altitude * 0.01f, 1.0f, 5.0f));
    }
    overlay.popTransform();

    if (auto* body = object().getComponent<engine::RigidBody>()) {
        char speed[32];
        // Seven significant digits at most: 123.456789 is shown as 123.4568.
        std::snprintf(speed, sizeof speed, "%.7g", static_cast<double>(body->velocity().length()));
        overlay.setLabelAlignment(engine::TextAnchor::UpperLeft);
        overlay.scaleMarks({cx, cy});
        overlay.drawLabel(Rect(cx - 170.0f, cy - 150.0f, 400.0f, 30.0f), speed);
    }
    overlay.popTransform();
}
