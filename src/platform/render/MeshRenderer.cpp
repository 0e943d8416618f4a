/*
 * Resolves the mesh name a component carries into a shared library asset, keeping the last answer
 * so that repeated calls compare only strings.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/reflect/Reflector.h"

namespace engine {

std::shared_ptr<const Mesh> MeshRenderer::meshAsset() {
    // A failed look-up is kept too, until the name changes.
    if (mesh != resolvedName_) {
        resolvedName_ = mesh;
        resolved_ = MeshLibrary::instance().find(mesh);
        reported_ = false;
    }
    if (!resolved_ && !reported_ && !mesh.empty()) {
        reported_ = true;
        Log::line("MeshRenderer on " + object().path() + ": no mesh named \"" + mesh + "\"");
    }
    return resolved_;
}

void MeshRenderer::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("mesh", mesh);
    r.field("color", color);
    r.field("visible", visible);
}

} // namespace engine
