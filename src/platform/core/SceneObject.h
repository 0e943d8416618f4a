#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

namespace detail {
// Answers to "is this class a T", one table per T: whether a class is a T depends on the class alone, and a
// dynamic_cast walks the class tree and compares type names every time. Open addressing on the address of
// the class's type_info; keyed by type and never iterated, so nothing depends on its order.
class KindTable {
public:
    // 1 yes, 0 no, -1 not known yet.
    int find(const std::type_info* type) const {
        for (std::size_t i = slot(type);; i = (i + 1) % Size) {
            if (keys_[i] == type) return answers_[i];
            if (!keys_[i]) return -1;
        }
    }
    void add(const std::type_info* type, bool answer) {
        if (used_ >= Size * 3 / 4) return; // full: those left over ask dynamic_cast each time
        std::size_t i = slot(type);
        while (keys_[i]) i = (i + 1) % Size;
        keys_[i] = type;
        answers_[i] = answer;
        ++used_;
    }

private:
    static constexpr std::size_t Size = 256;
    static std::size_t slot(const std::type_info* type) {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return ((bits >> 4) ^ (bits >> 12)) % Size;
    }
    const std::type_info* keys_[Size] = {};
    signed char answers_[Size] = {};
    std::size_t used_ = 0;
};

// `component` as a T, or null.
template <class T>
T* componentAs(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        thread_local KindTable known;
        const std::type_info* type = &typeid(*component);
        int answer = known.find(type);
        if (answer < 0) {
            answer = dynamic_cast<T*>(component) != nullptr;
            known.add(type, answer != 0);
        }
        return answer ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

// A bit for each kind of component asked for by type (getComponent<T> and the like), for each object's memo
// of the kinds it is known not to hold; 0 (nothing memoised) once the 64 bits are handed out.
std::uint64_t nextKindBit();
template <class T>
std::uint64_t kindBit() {
    static const std::uint64_t bit = nextKindBit();
    return bit;
}
} // namespace detail

// A node of the scene: name, one tag, an active flag, a transform and an ordered list of components.
// Owned by its scene; everything else refers to it with Ref<SceneObject>.
class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating stops frame steps of the object and its children and takes them out of the physics
    // world; components get onDisable, and onEnable when activated again.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    SceneObject* parent() const;
    // "/Root/Child/Grandchild".
    std::string path() const;
    // A child by relative path ("weapon_rocket" or "Wing/Gun"), inactive ones included.
    SceneObject* findChild(std::string_view relativePath) const;

    bool pendingDestroy() const { return pendingDestroy_; }

    // Entry points (detail::EntryPoint bits) some component added to this object has: the per-frame passes
    // skip objects without the one they call. Never cleared: a removed component may leave a bit behind.
    unsigned entryPointsHeld() const { return entryPoints_; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        const std::uint64_t kind = detail::kindBit<T>();
        if (absentKinds_ & kind) return nullptr;
        for (const auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed_) return t;
        absentKinds_ |= kind;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        appendComponents(out);
        return out;
    }
    // The same, added to the end of `out`.
    template <class T>
    void appendComponents(std::vector<T*>& out) const {
        const std::uint64_t kind = detail::kindBit<T>();
        if (absentKinds_ & kind) return;
        const std::size_t before = out.size();
        for (const auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        if (out.size() == before) absentKinds_ |= kind;
    }
    // Depth first, this object included; inactive children only when includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        appendComponents(out);
        for (Transform* child : transform_.children())
            child->object().getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // The first live component that `accepts` takes (reflection's view of getComponent<T>).
    Component* findComponent(bool (*accepts)(Object*)) const {
        for (const auto& c : components_)
            if (!c->destroyed_ && accepts(c.get())) return c.get();
        return nullptr;
    }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponent(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component);

private:
    friend class Transform;
    friend class Scene;
    void parentChanged();
    void refreshActive(bool notify);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false; // destruction asked for; it happens at the frame's end
    bool dead_ = false;           // destroyed, waiting to be freed
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // Kinds of component (detail::kindBit) this object was found not to hold; cleared when one is added.
    // Removing components cannot make a kind present, so the memo stays true until then.
    mutable std::uint64_t absentKinds_ = 0;
    unsigned entryPoints_ = 0;
    std::uint64_t sequence_ = 0; // order of creation in its scene (Scene::objects_ is in this order)
    bool stepped_ = false;       // listed in its scene's stepped objects
};

} // namespace engine
