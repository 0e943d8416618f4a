/*
 * Keeps a day clock in game time and eases the sun, ambient and sky values toward the targets of
 * the current phase. update advances the clock and the sky blend, while a routine launched by
 * start eases the two intensities and changes the phase when the clock reads the right hour. The
 * two paths meet in _hours and _dayPhases, and their results go out through lighting_, which is
 * never null.
 */
#include "world/DayNightController.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Screen.h"
#include "platform/ui/Overlay.h"
#include "world/RenderedLighting.h"

#include <algorithm>

namespace {

// Dawn and day only raise a value toward their target, dusk and night only lower it; a value already past
// the target is set to it at once.
float rampUp(float value, float step, float target) {
    // The clamp stops the last step from overshooting: 0.495 plus a step of 0.01 gives 0.505,
    // which is returned as the target 0.5.
    if (value < target) value += step;
    return value > target ? target : value;
}

float rampDown(float value, float step, float target) {
    if (value > target) value -= step;
    return value < target ? target : value;
}

} // namespace

// A holder is in place from construction, so lighting() can be dereferenced before awake has run.
DayNightController::DayNightController() : lighting_(std::make_shared<HeldLighting>()) {}

void DayNightController::reflect(engine::Reflector& r) {
    r.field("_days", _days).help("Day of the cycle");
    r.field("_hours", _hours).help("Hour of the cycle's clock");
    r.field("_minutes", _minutes).help("Minute of the cycle's clock");
    r.field("_seconds", _seconds).help("Second of the cycle's clock");
    r.field("_counter", _counter).help("Seconds into the current minute");
    r.field("_dawnStartTime", _dawnStartTime).help("Hour dawn begins");
    r.field("_dayStartTime", _dayStartTime).help("Hour day begins");
    r.field("_duskStartTime", _duskStartTime).help("Hour dusk begins");
    r.field("_nightStartTime", _nightStartTime).help("Hour night begins");
    r.field("_sunDimTime", _sunDimTime).help("Sun intensity change a second");
    r.field("_dawnSunIntensity", _dawnSunIntensity).help("Sun intensity at dawn");
    r.field("_daySunIntensity", _daySunIntensity).help("Sun intensity by day");
    r.field("_duskSunIntensity", _duskSunIntensity).help("Sun intensity at dusk");
    r.field("_nightSunIntensity", _nightSunIntensity).help("Sun intensity at night");
    r.field("_ambientDimTime", _ambientDimTime).help("Ambient intensity change a second");
    r.field("_dawnAmbientIntensity", _dawnAmbientIntensity).help("Ambient intensity at dawn");
    r.field("_dayAmbientIntensity", _dayAmbientIntensity).help("Ambient intensity by day");
    r.field("_duskAmbientIntensity", _duskAmbientIntensity).help("Ambient intensity at dusk");
    r.field("_nightAmbientIntensity", _nightAmbientIntensity).help("Ambient intensity at night");
    r.field("_dawnSkyboxBlendFactor", _dawnSkyboxBlendFactor).help("Sky blend at dawn (0 night, 1 day)");
    r.field("_daySkyboxBlendFactor", _daySkyboxBlendFactor).help("Sky blend by day");
    r.field("_duskSkyboxBlendFactor", _duskSkyboxBlendFactor).help("Sky blend at dusk");
    r.field("_nightSkyboxBlendFactor", _nightSkyboxBlendFactor).help("Sky blend at night");
    r.field("_skyboxBlendFactor", _skyboxBlendFactor).help("Sky blend now");
    r.field("_skyboxBlendSpeed", _skyboxBlendSpeed).help("Sky blend change a second");
    r.field("_guiWidth", _guiWidth).help("Width of the clock label, pixels");
    r.field("_guiHeight", _guiHeight).help("Height of the clock label, pixels");
    r.field("_dayPhases", _dayPhases).help("Phase of the day now");
}

void DayNightController::setLighting(std::shared_ptr<SceneLighting> lighting) {
    // Null is ignored because lighting() and the steps below dereference lighting_ without a test.
    if (!lighting) return;
    lighting_ = std::move(lighting);
    // Keeps awake from replacing this lighting with the scene's own. When called after awake, the
    // new lighting does not get the opening night values and is eased from whatever it holds.
    lightingGiven_ = true;
}

void DayNightController::awake() {
    // The sun is the light on this object; ambient and sky are the scene's render settings.
    if (!lightingGiven_)
        lighting_ = std::make_shared<RenderedLighting>(scene(), object().getComponent<engine::Light>());
    // A stage opens at night, with night lighting.
    _dayPhases = DayPhases::Night;
    // Set outright instead of eased, so the stage does not open with a slow fade from the scene's
    // own settings.
    lighting_->setAmbientIntensity(_nightAmbientIntensity);
    lighting_->setSunIntensity(_nightSunIntensity);
}

void DayNightController::start() {
    startRoutine(phases());
    // One second before dawn of the first day.
    _counter = 59.0f;
    // These overwrite any clock values loaded through reflect. After one second the minute
    // completes, the hour becomes 6 and, with the default _dawnStartTime, the night phase gives
    // way to dawn.
    _days = 1;
    _hours = 5;
    _minutes = 59;
}

void DayNightController::update() {
    const float dt = time().deltaTime();
    clockStep(dt);
    skyStep(dt);
}

void DayNightController::clockStep(float dt) {
    // A counter of exactly 60 marks a minute that was completed on the previous call. The float
    // comparison is reliable because that value was assigned below, not reached by adding.
    if (_counter == 60.0f) _counter = 0.0f;
    _counter += dt;
    _seconds = static_cast<int>(_counter);
    if (_counter < 60.0f) return;
    // The excess over the minute is dropped.
    _counter = 60.0f;
    // At most one minute passes per call, whatever dt is: 59.9 plus 0.3 is held at 60 and the 0.2
    // is lost. The carry runs on from here, so 23:59 turns into 0:00 of the next day.
    if (_minutes == 59) {
        _minutes = 0;
        if (_hours == 23) {
            _hours = 0;
            _days += 1;
        } else {
            _hours += 1;
        }
    } else {
        _minutes += 1;
    }
}

void DayNightController::skyStep(float dt) {
    const float step = _skyboxBlendSpeed * dt;
    switch (_dayPhases) {
    case DayPhases::Dawn:
    case DayPhases::Day: {
        const float target = _dayPhases == DayPhases::Dawn ? _dawnSkyboxBlendFactor : _daySkyboxBlendFactor;
        // Unlike rampUp, this leaves a blend that is already past the target where it is. The dusk
        // and night branch does the same in the other direction.
        if (_skyboxBlendFactor < target) _skyboxBlendFactor = std::min(_skyboxBlendFactor + step, target);
        break;
    }
    case DayPhases::Dusk:
    case DayPhases::Night: {
        const float target = _dayPhases == DayPhases::Dusk ? _duskSkyboxBlendFactor : _nightSkyboxBlendFactor;
        if (_skyboxBlendFactor > target) _skyboxBlendFactor = std::max(_skyboxBlendFactor - step, target);
        break;
    }
    }
    lighting_->setSkyBlend(_skyboxBlendFactor);
}

engine::Routine DayNightController::phases() {
    for (;;) {
        phaseStep();
        // Hands control back until the next frame; without it this endless loop would never
        // return.
        co_await engine::NextFrame{};
    }
}

void DayNightController::phaseStep() {
    const float dt = time().deltaTime();
    const float sunStep = _sunDimTime * dt;
    const float ambientStep = _ambientDimTime * dt;
    // Fetched anew on each step, so lighting swapped in by setLighting is used from the next step
    // on. The ramps start from the values read back from it, not from a copy kept here.
    SceneLighting& light = *lighting_;
    switch (_dayPhases) {
    case DayPhases::Dawn:
        // At the default rates the sun goes from 0.1 to 0.5 in 40 seconds and the ambient light in
        // 4000, both within the 7200 seconds of a two-hour dawn.
        light.setSunIntensity(rampUp(light.sunIntensity(), sunStep, _dawnSunIntensity));
        light.setAmbientIntensity(rampUp(light.ambientIntensity(), ambientStep, _dawnAmbientIntensity));
        // The hour must match exactly, so a clock set past 8 during dawn waits for 8 to come round
        // again. The second test requires the phase hours to ascend; with day starting at or after
        // dusk, dawn would never end.
        if (_hours == _dayStartTime && _hours < _duskStartTime) _dayPhases = DayPhases::Day;
        break;
    case DayPhases::Day:
        light.setSunIntensity(rampUp(light.sunIntensity(), sunStep, _daySunIntensity));
        light.setAmbientIntensity(rampUp(light.ambientIntensity(), ambientStep, _dayAmbientIntensity));
        if (_hours == _duskStartTime && _hours < _nightStartTime) _dayPhases = DayPhases::Dusk;
        break;
    case DayPhases::Dusk:
        light.setSunIntensity(rampDown(light.sunIntensity(), sunStep, _duskSunIntensity));
        light.setAmbientIntensity(rampDown(light.ambientIntensity(), ambientStep, _duskAmbientIntensity));
        // No upper bound here, since night runs over midnight and the next start hour, dawn's, is
        // the smaller number.
        if (_hours == _nightStartTime) _dayPhases = DayPhases::Night;
        break;
    case DayPhases::Night:
        light.setSunIntensity(rampDown(light.sunIntensity(), sunStep, _nightSunIntensity));
        light.setAmbientIntensity(rampDown(light.ambientIntensity(), ambientStep, _nightAmbientIntensity));
        if (_hours == _dawnStartTime && _hours < _dayStartTime) _dayPhases = DayPhases::Dawn;
        break;
    }
}

std::string DayNightController::dayText() const { return "Day" + std::to_string(_days); }

// Minutes and seconds with two digits each, so the clock keeps its width as it ticks.
std::string DayNightController::clockText() const {
    // The hour has no leading zero, as in "6:05:07". snprintf cuts off text that would not fit the
    // buffer instead of writing past it.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", _hours, _minutes, _seconds);
    return buf;
}

void DayNightController::onGui() {
    engine::Overlay& overlay = engine::Overlay::of(engine());
    // Right-aligned inside the screen's right edge, so no digit is cut off.
    const float w = static_cast<float>(_guiWidth);
    const float h = static_cast<float>(_guiHeight);
    // On a 1920 pixel wide screen with the default width, x is 1812 and the labels end at 1912, 8
    // pixels short of the edge.
    const float x = static_cast<float>(engine::Screen::width()) - w - 8.0f;
    overlay.pushTransform();
    overlay.scaleMarks({static_cast<float>(engine::Screen::width()), 0.0f});
    overlay.setLabelAlignment(engine::TextAnchor::UpperRight);
    overlay.drawLabel(engine::Rect(x, 5.0f, w, h), dayText());
    // The second row sits a fixed 20 pixels below the first, which matches the default _guiHeight;
    // a larger height makes the two boxes overlap.
    overlay.drawLabel(engine::Rect(x, 25.0f, w, h), clockText());
    // Put back by hand so that labels drawn later do not inherit the right alignment.
    overlay.setLabelAlignment(engine::TextAnchor::UpperLeft);
    overlay.popTransform();
}
