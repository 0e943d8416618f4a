#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/core/Time.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class PrefStore;

struct EngineConfig {
    std::uint64_t seed = 5489u;
    float fixedStep = Time::DefaultFixedStep;
};

// The frame loop and the services every component reaches through its object's scene.
//
// One frame:
//  1. physics steps: while the accumulated scaled time holds a fixed step (at most 8 a frame), fixedUpdate of
//     every running component, then each system's physicsStep (the physics world steps and delivers its
//     trigger and collision callbacks); a time scale of 0 runs none;
//  2. systems sample input; pending start calls run; update of every running component;
//  3. routines waiting for game seconds or the next frame resume;
//  4. systems render, then the overlay pass (onGui);
//  5. routines waiting for the end of the frame resume; destruction requested this frame takes effect; a
//     scene change in progress advances.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame of `unscaledDelta` real seconds.
    void frame(float unscaledDelta);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    Scene& activeScene() { return scenes_.active(); }
    TemplateLibrary& templates() { return templates_; }
    RoutineScheduler& routines() { return routines_; }

    // The profile store, when the program has one (tests and the game set it).
    PrefStore* prefs() const { return prefs_; }
    void setPrefs(PrefStore* prefs) { prefs_ = prefs; }

    // Clones a template (or any object) into the running scene. References inside the cloned tree point at
    // the clone; references outside it are kept.
    SceneObject& instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original);

    // Deferred destruction at the end of this frame, or after `delay` game seconds.
    void destroy(SceneObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);

    // The system of type T, made on first use.
    template <class T>
    T& system() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<T>(*this));
        systemIndex_.emplace(typeid(T), systems_.size() - 1);
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* findSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }

    void sceneUnloading(Scene& scene);

private:
    struct TimedDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double at;
    };

    void physicsPhase();
    void processTimedDestroys();

    Time time_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, std::size_t> systemIndex_;
    TemplateLibrary templates_;
    SceneManager scenes_;
    PrefStore* prefs_ = nullptr;
    std::vector<TimedDestroy> timedDestroys_;
};

} // namespace engine
