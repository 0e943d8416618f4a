#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace content {

// Shows a MeshLibrary mesh on an object through its MeshRenderer, added when missing. The renderer is made
// and set through the type registry and its reflected `mesh` field, so content needs none of the renderer's
// code: with no renderer registered (a headless tool) nothing is shown.
void showMesh(engine::SceneObject& object, const std::string& mesh);

} // namespace content
