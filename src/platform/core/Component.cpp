#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

void Component::reflect(Reflector& r) {}

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_) return; // not on an object yet (a clone being built): the flag is all there is
    Scene& s = scene();
    if (!s.live() || !object_->activeInHierarchy() || destroyed_) return;
    if (enabled)
        s.activateComponent(*this);
    else
        s.deactivateComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy() && object_->scene().live();
}

void Component::startRoutine(Routine routine) {
    if (!isActiveAndEnabled()) return; // an inactive component starts nothing, as its routines would stop
    engine().routines().start(*this, std::move(routine), engine().time());
}

void Component::stopAllRoutines() { engine().routines().stopOwnedBy(*this); }

const TypeInfo& Component::type() const {
    if (type_) return *type_;
    TypeRegistry& registry = TypeRegistry::instance();
    type_ = registry.find(typeName());
    if (!type_) {
        // A type nobody registered (tests make such): its table comes from this object.
        TableRecorder recorder(this, this, 0, typeName());
        const_cast<Component*>(this)->reflect(recorder);
        type_ = &registry.addUnregistered(typeName(), std::move(recorder));
    }
    return *type_;
}

std::vector<FieldRef> fieldsOf(Component& component) {
    std::vector<FieldRef> out;
    Component* base = &component;
    for (const FieldInfo& f : component.type().fields)
        out.push_back(FieldRef{f.name.c_str(), f.isAccessor() ? nullptr : f.in(base), f.type, &f});
    return out;
}

} // namespace engine
