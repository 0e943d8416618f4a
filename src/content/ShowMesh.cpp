/*
 * Finds or creates an object's renderer by its registered type name, then writes the mesh name
 * into it through reflection.
 */
#include "content/ShowMesh.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

#include <cstring>
#include <string_view>

namespace content {

void showMesh(engine::SceneObject& o, const std::string& mesh) {
    engine::Component* renderer = nullptr;
    for (const auto& c : o.components())
        if (std::string_view(c->typeName()) == engine::MeshRenderer::TypeName) renderer = c.get();
    if (!renderer) {
        const engine::TypeInfo* type = engine::TypeRegistry::instance().find(engine::MeshRenderer::TypeName);
        if (!type || !type->create) return;
        renderer = &o.addComponent(type->create());
    }
    // Name and kind must both match before the cast, since f.data carries no type; a renderer
    // without such a field is left as it was.
    for (const engine::FieldRef& f : engine::fieldsOf(*renderer))
        if (std::strcmp(f.name, "mesh") == 0 && f.type->kind == engine::FieldKind::String)
            *static_cast<std::string*>(f.data) = mesh;
}

} // namespace content
