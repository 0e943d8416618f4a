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
#include <string>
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
    static constexpr int DefaultScreenWidth = 1280;
    static constexpr int DefaultScreenHeight = 720;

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

    // The drawing surface in pixels: the window sets it when it opens and on every resize; headless runs
    // keep the default. Sizes below one pixel are raised to one so that aspect ratios stay finite.
    int screenWidth() const { return screenWidth_; }
    // Frames a second the window paces itself to; 0 leaves the window's own setting. A stage asks for its
    // rate.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps < 0 ? 0 : fps; }
    // The game asks the program to end after this frame (a quit button); the program saves and exits.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    // The engine made last of those alive, or null.
    static Engine* current();
    // The current engine's screen size (what Screen's static functions use). Set while no engine is alive (a
    // window opened first), the size is kept and the next engine starts at it.
    static int currentScreenWidth();
    static int currentScreenHeight();
    static void setCurrentScreenSize(int width, int height);

    // Clones a template (or any object) into the running scene. References inside the cloned tree point at
    // the clone; references outside it are kept.
    SceneObject& instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                             SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original);

    // Deferred destruction at the end of this frame, or after `delay` game seconds.
    void destroy(SceneObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);

    // The system of type T, made on first use and placed by its SystemOrder.
    template <class T>
    T& system() {
        if (T* known = findSystem<T>()) return *known;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        if constexpr (requires { T::Order; }) made->order_ = T::Order;
        addSystem(typeid(T), std::move(made));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    void sceneUnloading(Scene& scene);

    // Builds with VOLANTIS_OBJECT_REPORT (the test builds) check at shutdown that no scene object of this
    // engine outlives it (a scene held outside the engine, say) and log any as one report; this is the
    // last such report, empty when the last engine to shut down left nothing behind.
    static const std::string& shutdownReport();

private:
    struct TimedDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double at;
    };

    void addSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    void reportLiveObjects();
    void physicsPhase();
    void processTimedDestroys();

    Time time_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    TemplateLibrary templates_;
    SceneManager scenes_;
    PrefStore* prefs_ = nullptr;
    int screenWidth_ = DefaultScreenWidth;
    int targetFrameRate_ = 0;
    bool quitRequested_ = false;
    int screenHeight_ = DefaultScreenHeight;
    std::vector<TimedDestroy> timedDestroys_;
};

} // namespace engine
