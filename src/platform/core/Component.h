#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Collider;
class Engine;
class Reflector;
class Scene;
class SceneObject;
class Time;
class Transform;
struct Collision;
struct TypeInfo;
class Routine;

namespace detail {
// The per-frame entry points a class has its own body for (or inherits one from a class between it and
// Component): the engine calls only those, so the thousands of components that have none cost nothing.
enum EntryPoint : unsigned { FixedUpdateEntry = 1, UpdateEntry = 2, GuiEntry = 4, AllEntries = 7 };
template <class Base, class T>
constexpr unsigned entryPointsOf() {
    unsigned e = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Base::*)()>) e |= FixedUpdateEntry;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Base::*)()>) e |= UpdateEntry;
    if constexpr (!std::is_same_v<decltype(&T::onGui), void (Base::*)()>) e |= GuiEntry;
    return e;
}
} // namespace detail

// Declares the type name a component is known by in scene files and the reflection registry. A class
// derived from this one without its own declaration keeps every entry point.
#define VOLANTIS_COMPONENT(Class) VOLANTIS_COMPONENT_NAMED(Class, #Class)

// The same with an explicit registry name, for two classes of one name in different namespaces.
#define VOLANTIS_COMPONENT_NAMED(Class, Name)                                                                \
public:                                                                                                      \
    static constexpr const char* TypeName = Name;                                                            \
    const char* typeName() const override { return TypeName; }                                               \
    unsigned entryPoints() const override {                                                                  \
        return typeid(*this) == typeid(Class)                                                                \
                   ? ::engine::detail::entryPointsOf<::engine::Component, Class>()                           \
                   : ::engine::detail::AllEntries;                                                           \
    }

// Behaviour attached to a scene object. The engine calls the entry points below; see Engine for the order.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual const char* typeName() const = 0;
    // Declares fields and bindable operations, in declaration order. Derived classes call their base first.
    virtual void reflect(Reflector& r);

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, in a running scene.
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    // Starts a routine owned by this component: it stops when the component is destroyed or its object is
    // deactivated. The routine runs at once up to its first wait.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    const TypeInfo& type() const;

    // Which of fixedUpdate, update and onGui this class has (detail::EntryPoint bits); declared by
    // VOLANTIS_COMPONENT, all of them for a class without it.
    virtual unsigned entryPoints() const { return detail::AllEntries; }
    // The same, as kept when the component was added: what the engine's per-frame passes look at.
    bool hasEntryPoint(unsigned entry) const { return (entryPoints_ & entry) != 0; }

    // True for the kinds whose place in the scene's trees an index keeps (the UI's rectangles): adding one
    // moves Scene::treeShape().
    virtual bool marksTree() const { return false; }

    // Entry points.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onGui() {}
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onCollisionEnter(const Collision& collision) {}
    virtual void onCollisionStay(const Collision& collision) {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    mutable const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false; // onEnable ran without a matching onDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    unsigned entryPoints_ = detail::AllEntries; // entryPoints(), kept when added to an object
};

// The fields of a live component, from its type's table.
std::vector<FieldRef> fieldsOf(Component& component);

} // namespace engine
