/*
 * Renders scene objects in two forms: JSON for a single object and an indented text tree for a
 * whole scene. The JSON side walks each component's reflected fields and leaves the conversion of
 * values to fieldvalues::write. It passes that function a callback which turns a referenced object
 * into a name or a path, since this depends on the object being dumped.
 */
#include "platform/data/Dump.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/data/FieldValues.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

const SceneObject& rootOf(const SceneObject& o) {
    const SceneObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

void inspectObject(const SceneObject& o, int depth, std::string& out) {
    // Returning before the child loop leaves out the whole subtree of an object that awaits
    // destruction.
    if (o.pendingDestroy()) return;
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += o.name();
    if (o.tag() != "Untagged") out += " [" + o.tag() + "]";
    if (!o.activeSelf()) out += " (inactive)";
    // The first component follows ": " and later ones ", ", so an object without components ends
    // after its name and marks.
    const char* separator = ": ";
    for (const auto& c : o.components()) {
        out += separator;
        out += c->typeName();
        if (!c->enabled()) out += " (disabled)";
        separator = ", ";
    }
    out += '\n';
    for (Transform* child : o.transform().children()) inspectObject(child->object(), depth + 1, out);
}

} // namespace

json dumpObject(SceneObject& object) {
    TemplateLibrary& templates = object.scene().engine().templates();
    const fieldvalues::RefWriter writeRef = [&](Object& target) -> json {
        const SceneObject* o = dynamic_cast<SceneObject*>(&target);
        if (!o)
            if (auto* c = dynamic_cast<Component*>(&target)) o = &c->object();
        // A target that is neither a scene object nor a component has no path to write and becomes
        // null.
        if (!o) return nullptr;
        // A template root is named by the template, except from inside that same template, where a "/" path
        // keeps meaning "this copy" once cloned.
        if (!o->parent() && templates.isTemplate(*o) && &rootOf(object) != o) return o->name();
        return o->path();
    };

    const Transform& t = object.transform();
    json out;
    out["path"] = object.path();
    out["name"] = object.name();
    out["tag"] = object.tag();
    out["active"] = object.activeSelf();
    // Placement is local: a child 1 unit along x from a parent at x = 10 is dumped with x = 1.
    const Vector3 position = t.localPosition();
    const Quaternion rotation = t.localRotation();
    const Vector3 scale = t.localScale();
    out["position"] = fieldvalues::write(&position, fieldType<Vector3>(), writeRef);
    out["rotation"] = fieldvalues::write(&rotation, fieldType<Quaternion>(), writeRef);
    out["scale"] = fieldvalues::write(&scale, fieldType<Vector3>(), writeRef);
    json components = json::array();
    for (const auto& c : object.components()) {
        json entry;
        entry["type"] = c->typeName();
        entry["enabled"] = c->enabled();
        const Component* base = c.get();
        json state = json::array();
        for (const FieldInfo& f : c->type().fields) {
            viewField(f, base,
                      [&](const void* data) { entry[f.name] = fieldvalues::write(data, *f.type, writeRef); });
            // The value is already in the entry; this adds just its name to the state list.
            if (f.isState()) state.push_back(f.name);
        }
        // Runtime state is dumped with the tunables (so the entry loads back) and named apart.
        if (!state.empty()) entry[StateKey] = std::move(state);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    return out;
}

std::string inspectScene(const Scene& scene) {
    std::string out;
    // Roots start at depth 0 and each level below adds two spaces, so a grandchild is indented by
    // four.
    for (SceneObject* root : scene.roots()) inspectObject(*root, 0, out);
    return out;
}

} // namespace engine
