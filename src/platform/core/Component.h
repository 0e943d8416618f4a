#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <string_view>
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

// Declares the type name a component is known by in scene files and the reflection registry.
#define VOLANTIS_COMPONENT(Class)                                                                            \
public:                                                                                                      \
    static constexpr const char* TypeName = #Class;                                                          \
    const char* typeName() const override { return TypeName; }

// The same with an explicit registry name, for two classes of one name in different namespaces.
#define VOLANTIS_COMPONENT_NAMED(Class, Name)                                                                \
public:                                                                                                      \
    static constexpr const char* TypeName = Name;                                                            \
    const char* typeName() const override { return TypeName; }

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
};

// The fields of a live component, from its type's table.
std::vector<FieldRef> fieldsOf(Component& component);

} // namespace engine
