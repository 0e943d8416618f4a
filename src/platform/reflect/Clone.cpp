/*
 * Cloning runs in two passes. The first walks the source tree and creates every object and
 * component, recording in a map which clone stands for which original. The second copies the
 * reflected component fields, looking up references in that map. References need the split: a
 * field may point to something later in the tree, whose clone would not exist yet in a single
 * pass.
 */
#include "platform/reflect/Clone.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"

#include <stdexcept>

namespace engine {

void copyField(void* d, const void* s, const FieldType& type, const RemapFn& remap) {
    switch (type.kind) {
    case FieldKind::Bool: *static_cast<bool*>(d) = *static_cast<const bool*>(s); break;
    case FieldKind::Int: *static_cast<int*>(d) = *static_cast<const int*>(s); break;
    case FieldKind::Float: *static_cast<float*>(d) = *static_cast<const float*>(s); break;
    case FieldKind::String: *static_cast<std::string*>(d) = *static_cast<const std::string*>(s); break;
    case FieldKind::Vector2: *static_cast<Vector2*>(d) = *static_cast<const Vector2*>(s); break;
    case FieldKind::Vector3: *static_cast<Vector3*>(d) = *static_cast<const Vector3*>(s); break;
    case FieldKind::Quaternion: *static_cast<Quaternion*>(d) = *static_cast<const Quaternion*>(s); break;
    case FieldKind::Color: *static_cast<Color*>(d) = *static_cast<const Color*>(s); break;
    case FieldKind::Rect: *static_cast<Rect*>(d) = *static_cast<const Rect*>(s); break;
    case FieldKind::Enum: type.setEnum(d, type.getEnum(s)); break;
    // The remapped object's handle is taken when there is one; otherwise the source handle is
    // copied unchanged, which also covers a reference that resolves to no object.
    case FieldKind::Ref: {
        const auto* src = static_cast<const RefBase*>(s);
        auto* dst = static_cast<RefBase*>(d);
        Object* target = src->object();
        Object* mapped = target ? remap(target) : nullptr;
        RefAccess::set(*dst, mapped ? mapped->handle() : src->handle());
        break;
    }
    // The destination is resized first so that each index exists before its element is copied. The
    // const_cast only satisfies at(); the source is just read.
    case FieldKind::List: {
        const std::size_t n = type.size(s);
        type.resize(d, n);
        for (std::size_t i = 0; i < n; ++i)
            copyField(type.at(d, i), type.at(const_cast<void*>(s), i), *type.element, remap);
        break;
    }
    case FieldKind::Record: {
        auto df = fieldsOfRecord(d, type);
        auto sf = fieldsOfRecord(const_cast<void*>(s), type);
        for (std::size_t i = 0; i < df.size() && i < sf.size(); ++i)
            copyField(df[i].data, sf[i].data, *df[i].type, remap);
        break;
    }
    }
}

namespace {

// Raw pointers into both trees, used only within one cloneTree call; the objects own the
// components.
struct Pending {
    Component* original;
    Component* clone;
};

// Recurses depth first, parent before children, since each child needs its new parent. Component
// fields stay at their created values here, apart from the enabled flag.
SceneObject& cloneObjects(const SceneObject& o, Scene& target, SceneObject* parent,
                          std::unordered_map<const Object*, Object*>& map, std::vector<Pending>& comps) {
    SceneObject& c = target.createObject(o.name(), parent);
    c.setTag(o.tag());
    c.setActive(o.activeSelf());
    c.transform().setLocalPosition(o.transform().localPosition());
    c.transform().setLocalRotation(o.transform().localRotation());
    c.transform().setLocalScale(o.transform().localScale());
    map[&o] = &c;
    for (const auto& comp : o.components()) {
        const TypeInfo* info = TypeRegistry::instance().find(comp->typeName());
        if (!info || !info->create)
            throw std::logic_error(std::string("component type ") + comp->typeName() + " is not registered");
        std::unique_ptr<Component> copy = info->create();
        copy->setEnabled(comp->enabled());
        Component& added = c.addComponent(std::move(copy));
        // Components are mapped as well as objects, so references to either kind can be
        // redirected.
        map[comp.get()] = &added;
        comps.push_back(Pending{comp.get(), &added});
    }
    for (Transform* child : o.transform().children()) cloneObjects(child->object(), target, &c, map, comps);
    return c;
}

} // namespace

SceneObject& cloneTree(const SceneObject& original, Scene& target, SceneObject* parent) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<Pending> comps;
    SceneObject& root = cloneObjects(original, target, parent, map, comps);
    // Null means "not in the cloned tree", which copyField takes as a request to keep the original
    // reference.
    const RemapFn remap = [&](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    };
    // The map is complete by now. If a root component refers to one on a child, the copy gets the
    // child's clone.
    for (const Pending& p : comps) {
        auto src = fieldsOf(*p.original);
        auto dst = fieldsOf(*p.clone);
        for (std::size_t i = 0; i < src.size() && i < dst.size(); ++i)
            copyField(dst[i].data, src[i].data, *dst[i].type, remap);
    }
    return root;
}

} // namespace engine
