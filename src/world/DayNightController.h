#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "world/SceneLighting.h"

#include <array>
#include <memory>
#include <string>

enum class DayPhases { Dawn = 0, Day = 1, Dusk = 2, Night = 3 };
constexpr std::array<const char*, 4> enumNames(DayPhases) { return {"Dawn", "Day", "Dusk", "Night"}; }

// Sits on the scene's sun light (reached through its SceneLighting). Runs a clock at game-time speed from one
// second before 06:00 of day 1 and moves the sun's intensity, the scene's ambient intensity and the sky blend
// toward the targets of the current phase (dawn, day, dusk, night) at fixed rates. Shows the day and the
// clock at the top right.
class DayNightController : public engine::Component {
    VOLANTIS_COMPONENT(DayNightController)
public:
    DayNightController();

    void reflect(engine::Reflector& r) override;

    void awake() override;
    void start() override;
    void update() override;
    void onGui() override;

    // Where the sun, ambient and sky values go; by default they are only held.
    void setLighting(std::shared_ptr<SceneLighting> lighting);
    SceneLighting& lighting() const { return *lighting_; }

    // The two labels as drawn: "Day1" and "6:05:7".
    std::string dayText() const;
    std::string clockText() const;

    int _days = 0;
    int _hours = 0;
    int _minutes = 0;
    int _seconds = 0;
    float _counter = 0.0f; // seconds into the current minute
    int _dawnStartTime = 6;
    int _dayStartTime = 8;
    int _duskStartTime = 18;
    int _nightStartTime = 20;
    float _sunDimTime = 0.01f; // sun intensity change per second
    float _dawnSunIntensity = 0.5f;
    float _daySunIntensity = 1.0f;
    float _duskSunIntensity = 0.25f;
    float _nightSunIntensity = 0.1f;
    float _ambientDimTime = 0.0001f; // ambient intensity change per second
    float _dawnAmbientIntensity = 0.5f;
    float _dayAmbientIntensity = 1.0f;
    float _duskAmbientIntensity = 0.25f;
    float _nightAmbientIntensity = 0.1f;
    float _dawnSkyboxBlendFactor = 0.5f;
    float _daySkyboxBlendFactor = 1.0f;
    float _duskSkyboxBlendFactor = 0.25f;
    float _nightSkyboxBlendFactor = 0.0f;
    float _skyboxBlendFactor = 0.0f;
    float _skyboxBlendSpeed = 0.01f; // per second
    int _guiWidth = 100;
    int _guiHeight = 20;
    DayPhases _dayPhases = DayPhases::Night;

private:
    engine::Routine phases();
    void phaseStep();
    void clockStep(float dt);
    void skyStep(float dt);

    std::shared_ptr<SceneLighting> lighting_;
    bool lightingGiven_ = false; // set by setLighting; otherwise awake() drives the scene's own lights
};
