#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace engine {
class HeightfieldCollider;
}

namespace content {

// Raises a terrain on its object: fills the HeightfieldCollider there with fractal noise heights when the
// object wakes. The middle of the map is kept low and gentle so there is room to fly.
class TerrainGenerator : public engine::Component {
    VOLANTIS_COMPONENT(TerrainGenerator)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;

    // Heights for a grid of Samples x Samples over Size x Size, row by row along z.
    std::vector<float> generate() const;

    int Seed = 1;
    int Samples = 129;       // grid points per side
    float Size = 4000.0f;    // world units per side
    float Height = 180.0f;   // peak height of the hills
    float FeatureSize = 600.0f; // world units per noise cell of the broadest octave
    int Octaves = 5;
    float FlatRadius = 500.0f; // radius of the low, gentle middle of the map
};

} // namespace content
