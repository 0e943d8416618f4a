#pragma once

#include <cstdint>

namespace engine {

// The engine clock. The frame loop advances it; game code only reads it (and sets the time scale).
class Time {
public:
    static constexpr float DefaultFixedStep = 0.02f;
    static constexpr int MaxStepsPerFrame = 8;

    // Scaled frame time; inside a physics step it is the fixed step length.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0f ? step : DefaultFixedStep; }

    // Game clock in seconds: the sum of scaled frame times (in a physics step, the physics clock).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    // Real seconds since the engine started, unaffected by the time scale.
    double realtimeSinceStartup() const { return realtime_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = DefaultFixedStep;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double realtime_ = 0.0;
    double accumulator_ = 0.0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace engine
