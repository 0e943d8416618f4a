#pragma once

#include "content/SceneryMeshes.h"
#include "content/TerrainTheme.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class MeshRenderer;
} // namespace engine

namespace content {

class TerrainGenerator;

// Stands the theme's trees, rocks and buildings on the ground of the TerrainGenerator on the same object when
// it wakes: forests where a broad noise says so, rocks on the slopes, buildings in a few villages on flat
// ground, all within Radius of the centre and none in the water. Every piece has a collider the aircraft can
// hit (child objects under "Colliders", one group per chunk, made only near the player, with the ground
// object's tag); the pictures are merged into a few meshes, one per chunk of ground
// ("Scenery_i_k" children, and "Scenery_i_k_far" with few-triangle stand-ins for the distance), so thousands
// of pieces cost a handful of draw calls. The same settings give the same scenery.
class Scenery : public engine::Component {
    VOLANTIS_COMPONENT(Scenery)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void update() override;

    // One piece as placed: where it stands (relative to the ground's centre, on the surface), turned and
    // scaled.
    struct Piece {
        SceneryKind kind = SceneryKind::Rock;
        int variant = 0;
        engine::Vector3 position;
        float yaw = 0.0f; // degrees
        float scale = 1.0f;
    };
    // Where the pieces go for this terrain: deterministic in the settings and the terrain's.
    std::vector<Piece> place(const TerrainGenerator& terrain) const;

    int Seed = 1;
    float Radius = 2600.0f;       // pieces stand within this distance of the centre
    float Density = 1.0f;         // scales how many pieces of each kind
    float ChunkSize = 450.0f;     // ground per merged mesh
    float NearDistance = 700.0f;  // chunks nearer than this are drawn in full, farther ones as stand-ins
    float ViewDistance = 2400.0f; // chunks farther than this from the camera are not drawn
    bool Colliders = true;
    // Colliders are made for the chunks within this of the player's aircraft (the object tagged "Player")
    // and removed again from those well beyond, so only the scenery round the player costs time; without a
    // player every chunk has them.
    float ColliderDistance = 450.0f;
    TerrainTheme Theme = TerrainTheme::Woodlands;
    // Ground kept free of pieces (an airstrip): each entry is a circle, (x, z, radius) in the terrain's own
    // coordinates.
    std::vector<engine::Vector3> Clearings;

private:
    struct Chunk {
        std::string name;                // of its collider group, "Chunk_i_k"
        std::vector<std::size_t> pieces; // into pieces_
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Ref<engine::MeshRenderer> farRenderer;
        engine::Ref<engine::SceneObject> colliders; // "Colliders/Chunk_i_k" while it exists
        engine::Vector3 centre;                     // local to the ground object
        float radius = 0.0f;
    };
    void buildColliders(Chunk& chunk);

    std::vector<Piece> pieces_;
    std::vector<Chunk> chunks_;
    engine::Ref<engine::SceneObject> holder_; // "Colliders"
    engine::Vector3 colliderOffset_;          // the heightfield's centre
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::SceneObject> player_;
    int searchCountdown_ = 0; // frames until the next look-up of a missing player or camera
};

} // namespace content
