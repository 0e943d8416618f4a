#pragma once

#include "platform/core/SceneObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
struct RenderSettings;

// A set of scene objects with their lifecycle. A running ("live") scene gets frame steps; the template
// library's scene is never live, so its objects never wake.
class Scene {
public:
    Scene(Engine& engine, std::string name, bool live = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    bool live() const { return live_; }
    // Ambient light, fog and sky of this scene (made with defaults on first use; see RenderSettings.h).
    RenderSettings& renderSettings();

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);

    // While a batch is open, components added to active objects wait; closing the outermost batch wakes them
    // all (every awake first, then every onEnable). Loading and cloning build whole trees inside a batch so
    // that awake sees the finished tree with its fields set.
    class Batch {
    public:
        explicit Batch(Scene& scene);
        // Wakes the queued components; an exception from an awake() comes out of here, naming the
        // component and its object (nothing wakes while another exception is on its way out).
        ~Batch() noexcept(false);
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene& scene_;
        int uncaught_;
    };

    // Look-ups see an object destroyed this frame until the frame ends, like every other step does.
    // Look-ups of active objects: by absolute path ("/Plane1/weapon_rocket") or, without a leading slash, by
    // name (the first match in creation order).
    SceneObject* find(std::string_view pathOrName) const;
    // The same, inactive objects included.
    SceneObject* findIncludingInactive(std::string_view pathOrName) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    SceneObject* findRoot(std::string_view name) const;

    // The first component of type T on an active object (inactive ones too when asked).
    template <class T>
    T* findFirst(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            o->appendComponents(out);
        }
        return out;
    }

    // A value that changes whenever a component that marks its tree (Component::marksTree) may have joined
    // a tree or moved to another: one is added, an object holding components or children is re-parented, or
    // roots come in from another scene. Never the same for two scenes, so an index of the marked trees made
    // at one value holds for as long as the value does.
    std::uint64_t treeShape() const { return treeShape_; }

    // Every object in creation order, and the roots.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> roots() const;

    // Frame steps, called by the engine.
    void runPendingStarts();
    void fixedUpdateAll();
    void updateAll();
    void guiAll();

    // Deferred destruction: the object (with its children) or component leaves at flushDestroyed().
    void markForDestroy(SceneObject& object);
    void markForDestroy(Component& component);
    void flushDestroyed();

    // Makes a non-live scene live and wakes its active objects (used once a loaded scene is complete).
    void goLive();
    // Moves a root object with its children into another scene (objects kept across scene loads).
    void moveRootTo(SceneObject& root, Scene& target);
    // Destroys every object now, with onDisable and onDestroy (scene unload).
    void clear();

private:
    friend class SceneObject;
    friend class Component;

    void componentAdded(Component& c);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void queueStart(Component& c);
    void objectActivated(SceneObject& o);
    void objectDeactivated(SceneObject& o);
    void destroyNow(SceneObject& o);
    void eraseObjects();
    void noteStepped(SceneObject& o);
    void treeShapeChanged();
    // The tag index: objects carrying a tag other than the default, each tag's in creation order.
    void listTag(SceneObject& o);
    void unlistTag(SceneObject& o);
    const std::vector<SceneObject*>* tagged(std::string_view tag) const;
    const std::vector<SceneObject*>& steppedObjects();
    SceneObject* findImpl(std::string_view pathOrName, bool includeInactive) const;

    Engine& engine_;
    std::string name_;
    bool live_;
    int batchDepth_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::uint64_t nextSequence_ = 0; // objects_ is in the order of SceneObject::sequence_
    // The objects holding a component with a per-frame entry point, in the order of objects_: what the
    // per-frame passes walk. One joining out of order (an old object given its first such component) marks
    // the list to be made again before the next pass, rather than shifting it under a pass that runs.
    std::vector<SceneObject*> stepped_;
    bool steppedStale_ = false;
    std::uint64_t treeShape_;
    // Every object with a tag other than "Untagged", by tag, in the order of objects_: the HUD, the music and
    // the target finders ask for a tag's objects every frame, and the scene holds thousands of others.
    std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
    std::vector<Ref<Component>> pendingActivation_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::shared_ptr<RenderSettings>
        renderSettings_; // shared_ptr: deletable while the type is incomplete here
};

} // namespace engine
