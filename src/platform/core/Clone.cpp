/*
 * Copies a tree in two passes. The first builds every object and component and notes each original
 * beside its clone; the second copies component fields, translating references through those
 * notes. Fields have to wait because a reference may point at something later in the tree, which
 * has no clone yet during the first pass.
 */
#include "platform/core/Clone.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

struct Pending {
    const Component* original;
    Component* clone;
    const TypeInfo* type;
};

// Originals and their clones, sorted by original for look-up.
using CloneMap = std::vector<std::pair<const Object*, Object*>>;

SceneObject& cloneObjects(const SceneObject& o, Scene& target, SceneObject* parent, CloneMap& map,
                          std::vector<Pending>& comps) {
    SceneObject& c = target.createObject(o.name(), parent);
    c.setTag(o.tag());
    c.setActive(o.activeSelf());
    c.transform().setLocalPosition(o.transform().localPosition());
    c.transform().setLocalRotation(o.transform().localRotation());
    c.transform().setLocalScale(o.transform().localScale());
    map.emplace_back(&o, &c);
    for (const auto& comp : o.components()) {
        const TypeInfo& info = comp->type();
        if (!info.create)
            throw std::logic_error(std::string("component type ") + comp->typeName() + " is not registered");
        std::unique_ptr<Component> copy = info.create();
        // Set before the component has an object, when setEnabled only stores the flag. A disabled
        // original's clone is thus already disabled when it is added.
        copy->setEnabled(comp->enabled());
        Component& added = c.addComponent(std::move(copy));
        // Components go into the map beside objects, so references to either kind can be remapped.
        map.emplace_back(comp.get(), &added);
        comps.push_back(Pending{comp.get(), &added, &info});
    }
    for (Transform* child : o.transform().children()) cloneObjects(child->object(), target, &c, map, comps);
    return c;
}

} // namespace

SceneObject& cloneTree(const SceneObject& original, Scene& target, SceneObject* parent) {
    // The look-up lists of the last clone are reused (they keep their capacity); a clone started from inside
    // another (a constructor that instantiates) gets lists of its own.
    static bool scratchInUse = false;
    static CloneMap scratchMap;
    static std::vector<Pending> scratchComps;
    CloneMap ownMap;
    std::vector<Pending> ownComps;
    const bool reuse = !scratchInUse;
    CloneMap& map = reuse ? scratchMap : ownMap;
    std::vector<Pending>& comps = reuse ? scratchComps : ownComps;
    map.clear();
    comps.clear();
    // Frees the shared lists even when cloning throws. A nested clone has active false and leaves
    // the flag alone, as the outer clone is still using them.
    struct Release {
        bool active;
        ~Release() {
            if (active) scratchInUse = false;
        }
    } release{reuse};
    scratchInUse = true;
    SceneObject& root = cloneObjects(original, target, parent, map, comps);
    // std::less orders pointers to unrelated objects consistently, which a plain < does not
    // promise; the binary search below must use the same order.
    std::sort(map.begin(), map.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    const RemapFn remap = [&](Object* o) -> Object* {
        auto it = std::lower_bound(map.begin(), map.end(), o,
                                   [](const auto& e, const Object* k) { return std::less<>()(e.first, k); });
        // A reference to a child inside the tree yields that child's clone. Null means the target
        // lies outside the tree, not that the reference should be cleared.
        return it != map.end() && it->first == o ? it->second : nullptr;
    };
    for (const Pending& p : comps) {
        const Component* src = p.original;
        Component* dst = p.clone;
        copyFields(p.type->fields, dst, src, remap);
    }
    return root;
}

} // namespace engine
