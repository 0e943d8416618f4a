/*
 * Resolves a mesh name to its asset on demand and caches the result, so the library is searched
 * only after a name change or while the mesh is missing.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"

namespace engine {

std::shared_ptr<const Mesh> MeshRenderer::meshAsset() {
    // A new name drops the old mesh and re-arms the log line, which would otherwise repeat on
    // every failed lookup.
    if (mesh != resolvedName_) {
        resolvedName_ = mesh;
        resolved_.reset();
        reported_ = false;
    }
    // Looked up again while missing: content may register its makers after the scene loaded.
    if (!resolved_ && !mesh.empty()) {
        resolved_ = MeshLibrary::instance().find(mesh);
        if (!resolved_ && !reported_) {
            reported_ = true;
            Log::line("MeshRenderer on " + object().path() + ": no mesh named \"" + mesh + "\"");
        }
    }
    return resolved_;
}

void MeshRenderer::reflect(Reflector& r) {
    r.field("mesh", mesh).help("Name of the mesh drawn (see Built-in assets)");
    r.field("color", color).help("Tint");
    r.field("visible", visible).help("Drawn at all");
}

} // namespace engine
