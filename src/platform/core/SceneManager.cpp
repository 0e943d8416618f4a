/*
 * Owns the running scene and replaces it at once, at the end of a frame, or at the darkest point
 * of a fade. Every route ends in swapTo, which carries the kept objects over, clears the old scene
 * and wakes the new one last. Postponed loads and fades advance only in endOfFrame.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine), active_(std::make_unique<Scene>(engine, "")) {}

SceneManager::~SceneManager() = default;

const std::string& SceneManager::activeSceneName() const { return active_->name(); }

void SceneManager::load(const std::string& name) {
    if (!loader_) throw std::runtime_error("no scene loader is set; cannot load scene \"" + name + "\"");
    if (inFrame_) {
        // A second request in the same frame overwrites the name, so the last one wins.
        loadAtFrameEnd_ = true;
        loadAtFrameEndName_ = name;
        return;
    }
    std::unique_ptr<Scene> next = loader_(engine_, name);
    if (!next) throw std::runtime_error("scene \"" + name + "\" could not be loaded");
    swapTo(std::move(next));
}

void SceneManager::setActive(std::unique_ptr<Scene> scene) { swapTo(std::move(scene)); }

void SceneManager::swapTo(std::unique_ptr<Scene> next) {
    std::vector<Ref<SceneObject>> kept;
    // Kept objects must leave before clear(), which would destroy them. Entries that are gone or
    // now have a parent are dropped from the list.
    for (auto& ref : kept_)
        if (SceneObject* o = ref.get(); o && !o->parent()) {
            o->scene().moveRootTo(*o, *next);
            kept.push_back(ref);
        }
    kept_ = std::move(kept);
    engine_.sceneUnloading(*active_);
    active_->clear();
    std::unique_ptr<Scene> old = std::move(active_);
    // Set before goLive, so an awake that asks for the active scene gets the new one.
    active_ = std::move(next);
    old.reset();
    active_->goLive();
}

void SceneManager::fadeTo(const std::string& name, Color colour, float speed) {
    pendingName_ = name;
    colour_ = colour;
    // Zero or negative speeds would never finish the fade, so they become 2. alpha_ is left alone:
    // a call during a fade-in turns back from the current value.
    speed_ = speed > 0.0f ? speed : 2.0f;
    if (phase_ != Phase::Out) phase_ = Phase::Out;
}

Color SceneManager::fadeColour() const {
    Color c = colour_;
    c.a = alpha_;
    return c;
}

void SceneManager::keepAcrossLoads(SceneObject& root) {
    if (std::find(kept_.begin(), kept_.end(), Ref<SceneObject>(&root)) == kept_.end())
        kept_.emplace_back(&root);
}

void SceneManager::endOfFrame(float unscaledDelta) {
    // Cleared first, or load() below would only postpone itself again.
    inFrame_ = false;
    if (loadAtFrameEnd_) {
        loadAtFrameEnd_ = false;
        try {
            load(loadAtFrameEndName_);
        } catch (const std::exception& e) {
            Log::line("Scene change to \"" + loadAtFrameEndName_ + "\" failed: " + e.what());
        }
    }
    switch (phase_) {
    case Phase::Idle: break;
    case Phase::Out:
        // At speed 2 and a delta of 0.25 s alpha grows by 0.5, so a fade from 0 is full after two
        // frames.
        alpha_ = std::min(1.0f, alpha_ + unscaledDelta * speed_);
        if (alpha_ >= 1.0f) {
            try {
                load(pendingName_);
            } catch (const std::exception& e) {
                Log::line("Scene change to \"" + pendingName_ + "\" failed: " + e.what());
            }
            // Reached after a failed load too, so the overlay fades away again instead of staying
            // opaque.
            phase_ = Phase::In;
        }
        break;
    case Phase::In:
        alpha_ = std::max(0.0f, alpha_ - unscaledDelta * speed_);
        if (alpha_ <= 0.0f) phase_ = Phase::Idle;
        break;
    }
}

} // namespace engine
