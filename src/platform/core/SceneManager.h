#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;
class SceneObject;

// The running scene and scene changes. Loading a scene by name is delegated to a loader (the data layer
// reads data/scenes/<name>.json); a fade-to-colour change fades out, swaps the scene and fades in.
class SceneManager {
public:
    // Builds the named scene (not yet live) or throws with a message saying why it could not.
    using Loader = std::function<std::unique_ptr<Scene>(Engine& engine, const std::string& name)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void setLoader(Loader loader) { loader_ = std::move(loader); }

    Scene& active() { return *active_; }
    const std::string& activeSceneName() const;

    // Replaces the running scene now, or, when asked during a frame, at that frame's end (the scene being
    // stepped must outlive the frame). Objects kept across loads move into the new scene.
    void load(const std::string& name);
    // Makes an already built scene the running one.
    void setActive(std::unique_ptr<Scene> scene);

    // Fades to the colour at `speed` (alpha per unscaled second), loads the scene, fades back in.
    void fadeTo(const std::string& name, Color colour = Color::black(), float speed = 2.0f);
    bool fading() const { return phase_ != Phase::Idle; }
    // Current fade overlay: colour with its alpha (0 when not fading).
    Color fadeColour() const;

    // The object (a root) stays when the scene changes.
    void keepAcrossLoads(SceneObject& root);

    // Called by the engine at the start and the end of each frame.
    void beginFrame() { inFrame_ = true; }
    void endOfFrame(float unscaledDelta);

private:
    enum class Phase { Idle, Out, In };
    void swapTo(std::unique_ptr<Scene> next);

    Engine& engine_;
    Loader loader_;
    std::unique_ptr<Scene> active_;
    std::vector<Ref<SceneObject>> kept_;
    std::string pendingName_;
    Color colour_ = Color::black();
    float speed_ = 2.0f;
    float alpha_ = 0.0f;
    Phase phase_ = Phase::Idle;
    bool inFrame_ = false;
    bool loadAtFrameEnd_ = false;
    std::string loadAtFrameEndName_;
};

} // namespace engine
