#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>

namespace engine {

// Draws a mesh from the mesh library at its object's world pose and scale, tinted by its own colour.
class MeshRenderer : public Component {
    VOLANTIS_COMPONENT(MeshRenderer)
public:
    std::string mesh; // asset name in MeshLibrary
    Color color = Color::white();
    bool visible = true;

    // The mesh named by `mesh`, looked up again when the name changes; null (reported once per name) when
    // nothing is registered under it.
    std::shared_ptr<const Mesh> meshAsset();

    void reflect(Reflector& r) override;

private:
    std::string resolvedName_;
    std::shared_ptr<const Mesh> resolved_;
    bool reported_ = false;
};

} // namespace engine
