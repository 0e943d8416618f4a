#pragma once

#include "content/TerrainTheme.h"
#include "platform/core/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class HeightfieldCollider;
}

namespace content {

// Raises a terrain on its object when the object wakes: fills the HeightfieldCollider there with heights
// shaped by the theme, and shows the same heights as a coloured mesh through the object's MeshRenderer
// (added when missing). Themes with water get a child object "Water" showing a water surface; with a
// HorizonSize the child "Horizon" shows the far ground out to the horizon. The middle of the map is kept low
// and gentle so there is room to fly.
class TerrainGenerator : public engine::Component {
    VOLANTIS_COMPONENT(TerrainGenerator)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;

    // Heights for a grid of Samples x Samples over Size x Size, row by row along z.
    std::vector<float> generate() const;
    // The theme's height at a point (x, z) relative to the ground's centre; the grid samples it, and it goes
    // on smoothly past the grid's edge.
    float sampleHeight(float x, float z) const;
    // The height of the far ground: sampleHeight plus the rim of hills past the playable square.
    float farHeight(float x, float z) const;
    // The height of the drawn and colliding surface at (x, z) relative to the centre: the grid's triangles.
    float surfaceHeight(float x, float z) const;
    // The height of the water surface, for themes that have water.
    std::optional<float> waterLevel() const;
    // The highest the theme's ground is meant to reach (Height scaled by the theme's profile).
    float peakHeight() const;
    // The names the ground and water meshes are registered under: the same for the same settings and collider
    // centre, different otherwise.
    std::string meshName() const;
    std::string waterMeshName() const { return meshName() + "_water"; }
    std::string horizonMeshName() const { return meshName() + "_horizon"; }
    // With Tiles above 1 the ground is drawn in Tiles x Tiles pieces, children "Tile_i_k", named thus.
    std::string tileMeshName(int i, int k) const {
        return meshName() + "_tile_" + std::to_string(i) + "_" + std::to_string(k);
    }

    int Seed = 1;
    int Samples = 129;          // grid points per side
    float Size = 4000.0f;       // world units per side
    float Height = 180.0f;      // peak height of the hills
    float FeatureSize = 600.0f; // world units per noise cell of the broadest octave
    int Octaves = 5;
    float FlatRadius = 500.0f; // radius of the low, gentle middle of the map
    TerrainTheme Theme = TerrainTheme::Woodlands;
    // The far ground round the playable square, drawn only: HorizonSize across (no far ground unless it is
    // larger than Size), in cells of about HorizonCell, rising by up to RimHeight towards its outer edge.
    float HorizonSize = 0.0f;
    float HorizonCell = 250.0f;
    float RimHeight = 0.0f;
    // The ground is drawn in Tiles x Tiles pieces so the ones out of view cost nothing; 1 draws it whole on
    // the object itself.
    int Tiles = 1;

private:
    engine::SceneObject& child(const std::string& name);
};

} // namespace content
