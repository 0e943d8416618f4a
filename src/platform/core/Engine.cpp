/*
 * Runs the frame loop and owns what takes part in it: the clock, systems, routines, scenes and the
 * queue of delayed destructions. A frame first moves the clock, then passes control through
 * physics, updates, routines, rendering and cleanup. Destroy calls only mark or queue their
 * target, and the end of the frame acts on them. A static list of living engines lets static
 * callers reach the newest one.
 */
#include "platform/core/Engine.h"

#include "platform/core/Clone.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {
// Engines alive, oldest first; tests sometimes hold two.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

// The size set while no engine is alive.
int idleScreenWidth = Engine::DefaultScreenWidth;
int idleScreenHeight = Engine::DefaultScreenHeight;
} // namespace

// The engine joins the list last, so while its members are being built current() still gives the
// previous engine or null.
Engine::Engine(EngineConfig config) : random_(config.seed), templates_(*this), scenes_(*this) {
    time_.setFixedDeltaTime(config.fixedStep);
    screenWidth_ = idleScreenWidth;
    screenHeight_ = idleScreenHeight;
    liveEngines().push_back(this);
}

Engine::~Engine() {
    // Components may use systems in onDestroy, so scenes go first.
    sceneUnloading(scenes_.active());
    // Member destructors run only after this body, so the systems and routines still exist while
    // the scene's objects go.
    scenes_.active().clear();
    routines_.stopAll();
    templates_.scene().clear();
#ifdef VOLANTIS_OBJECT_REPORT
    reportLiveObjects();
#endif
    auto& live = liveEngines();
    // Erased by value because engines may end in any order: with A made before B, destroying B
    // makes A current again, while destroying A leaves B current.
    live.erase(std::find(live.begin(), live.end(), this));
}

Engine* Engine::current() { return liveEngines().empty() ? nullptr : liveEngines().back(); }

void Engine::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

int Engine::currentScreenWidth() { return current() ? current()->screenWidth_ : idleScreenWidth; }
int Engine::currentScreenHeight() { return current() ? current()->screenHeight_ : idleScreenHeight; }

// Reaches only the newest engine. The idle size stays as it was then, so an engine made later
// starts from the idle size, not from this one.
void Engine::setCurrentScreenSize(int width, int height) {
    if (Engine* e = current()) {
        e->setScreenSize(width, height);
        return;
    }
    idleScreenWidth = std::max(1, width);
    idleScreenHeight = std::max(1, height);
}

void Engine::addSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    EngineSystem* added = system.get();
    // upper_bound keeps the list sorted and puts a newcomer after those of equal order: Ui lands
    // between Input and Render, a second Other after the first. The order must therefore be set
    // before this call, as system() does.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), added->order(),
                               [](SystemOrder o, const auto& s) { return o < s->order(); });
    systems_.insert(at, std::move(system));
    systemIndex_.emplace(type, added);
}

void Engine::frame(float unscaledDelta) {
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = unscaledDelta;
    // Only game time is scaled: at a scale of 0.5, a frame of 0.02 s adds 0.01 to time_ but 0.02
    // to realtime_.
    time_.deltaTime_ = unscaledDelta * time_.timeScale_;
    time_.realtime_ += unscaledDelta;
    Scene& scene = scenes_.active();
    scenes_.beginFrame(); // a load asked for from here on waits for the frame's end

    // 1. Physics steps. Pending starts run first so that no component steps before it started.
    scene.runPendingStarts();
    physicsPhase();
    time_.time_ += time_.deltaTime_;

    // 2. Input, starts, updates.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeUpdate();
    scene.runPendingStarts();
    scene.updateAll();

    // 3. Timed and next-frame routines.
    routines_.resumeFrame(time_);

    // 4. Rendering and the overlay pass.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    scene.guiAll();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterGui();

    // 5. End of frame.
    routines_.resumeEndOfFrame(time_);
    processTimedDestroys();
    scenes_.active().flushDestroyed();
    scenes_.endOfFrame(unscaledDelta);
}

void Engine::physicsPhase() {
    const double step = time_.fixedDeltaTime_;
    // Time short of a step carries over to the next frame: with a step of 0.02, a frame of 0.05
    // runs two steps and leaves about 0.01.
    time_.accumulator_ += time_.deltaTime_;
    int steps = 0;
    // A little slack so that frame times summing to a step in floating point still make one.
    while (time_.accumulator_ + 1e-7 >= step && steps < Time::MaxStepsPerFrame) {
        time_.inFixedStep_ = true;
        Scene& scene = scenes_.active();
        scene.fixedUpdateAll();
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(static_cast<float>(step));
        time_.fixedTime_ += step;
        time_.inFixedStep_ = false;
        time_.accumulator_ -= step;
        ++steps;
    }
    // After a long stall, drop the backlog rather than spiral.
    if (steps == Time::MaxStepsPerFrame && time_.accumulator_ > step) time_.accumulator_ = 0.0;
    // The slack can let a step run slightly early and leave a tiny negative rest, which is cleared
    // here.
    if (time_.accumulator_ < 0.0) time_.accumulator_ = 0.0;
}

SceneObject& Engine::instantiate(const SceneObject& original, const Vector3& position,
                                 const Quaternion& rotation, SceneObject* parent) {
    Scene& scene = parent ? parent->scene() : scenes_.active();
    Scene::Batch batch(scene);
    SceneObject& clone = cloneTree(original, scene, parent);
    clone.transform().setPositionAndRotation(position, rotation);
    return clone;
}

SceneObject& Engine::instantiate(const SceneObject& original) {
    // No parent is passed, so the clone goes into the active scene without one, even if the
    // original has a parent.
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

void Engine::destroy(SceneObject& object, float delay) {
    if (delay > 0.0f) {
        // The weak reference lets the target die earlier by other means; its entry then resolves
        // to null and is passed over when due.
        timedDestroys_.push_back(TimedDestroy{Ref<SceneObject>(&object), {}, time_.time_ + delay});
        return;
    }
    object.scene().markForDestroy(object);
}

void Engine::destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        timedDestroys_.push_back(TimedDestroy{{}, Ref<Component>(&component), time_.time_ + delay});
        return;
    }
    component.scene().markForDestroy(component);
}

void Engine::processTimedDestroys() {
    // Entries still waiting move to the front and due ones to the back, both in request order. An
    // entry whose time equals the clock is due.
    auto due = std::stable_partition(timedDestroys_.begin(), timedDestroys_.end(),
                                     [&](const TimedDestroy& d) { return d.at > time_.time_; });
    std::vector<TimedDestroy> ready(due, timedDestroys_.end());
    timedDestroys_.erase(due, timedDestroys_.end());
    // The due entries were taken out of the queue first, so a destroy() call made during this loop
    // could add to the queue without disturbing it. Marking comes before the frame's flush, so
    // objects of the active scene go this frame.
    for (auto& d : ready) {
        if (SceneObject* o = d.object.get()) o->scene().markForDestroy(*o);
        if (Component* c = d.component.get()) c->scene().markForDestroy(*c);
    }
}

void Engine::sceneUnloading(Scene& scene) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading(scene);
}

namespace {
std::string lastShutdownReport;
} // namespace

const std::string& Engine::shutdownReport() { return lastShutdownReport; }

void Engine::reportLiveObjects() {
    struct Found {
        const Engine* engine;
        std::vector<std::string> paths;
    } found{this, {}};
    // forEachLive takes a plain function pointer, so the lambda can't capture and gets its state
    // through the context pointer. Objects of other living engines are filtered out.
    Object::forEachLive(
        [](Object& o, void* context) {
            auto& f = *static_cast<Found*>(context);
            if (auto* so = dynamic_cast<SceneObject*>(&o); so && &so->scene().engine() == f.engine)
                f.paths.push_back(so->scene().name() + ":" + so->path());
        },
        &found);
    lastShutdownReport.clear();
    if (found.paths.empty()) return;
    // Visiting follows slot order, which depends on reuse; sorting makes the report independent of
    // it. Ten paths would print as the first eight and an ellipsis.
    std::sort(found.paths.begin(), found.paths.end());
    constexpr std::size_t Shown = 8;
    std::string report =
        "Engine shutdown: " + std::to_string(found.paths.size()) + " scene objects outlive their engine:";
    for (std::size_t i = 0; i < found.paths.size() && i < Shown; ++i) report += " " + found.paths[i];
    if (found.paths.size() > Shown) report += " ...";
    lastShutdownReport = report;
    Log::line(report);
}

} // namespace engine
