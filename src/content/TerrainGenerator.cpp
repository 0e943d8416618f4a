#include "content/TerrainGenerator.h"

#include "content/TerrainNoise.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"

#include <algorithm>
#include <cmath>

namespace content {

void TerrainGenerator::reflect(engine::Reflector& r) {
    r.field("Seed", Seed);
    r.field("Samples", Samples);
    r.field("Size", Size);
    r.field("Height", Height);
    r.field("FeatureSize", FeatureSize);
    r.field("Octaves", Octaves);
    r.field("FlatRadius", FlatRadius);
}

std::vector<float> TerrainGenerator::generate() const {
    const int n = std::max(2, Samples);
    const TerrainNoise noise(static_cast<std::uint32_t>(Seed));
    const float cell = Size / static_cast<float>(n - 1);
    const float feature = std::max(1.0f, FeatureSize);
    std::vector<float> heights(static_cast<std::size_t>(n) * n);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float wx = x * cell - Size * 0.5f;
            const float wz = z * cell - Size * 0.5f;
            const float f = noise.fractal(wx / feature, wz / feature, std::max(1, Octaves));
            const float h = 0.5f + 0.5f * f;
            // Near the centre the hills are flattened to 15%; they rise to full height from half to one and
            // a half times FlatRadius out.
            const float fromCentre = std::sqrt(wx * wx + wz * wz);
            const float ramp = engine::mathf::smoothStep(0.0f, 1.0f, fromCentre / std::max(1.0f, FlatRadius) - 0.5f);
            heights[static_cast<std::size_t>(z) * n + x] = Height * h * (0.15f + 0.85f * ramp);
        }
    }
    return heights;
}

void TerrainGenerator::awake() {
    auto* field = object().getComponent<engine::HeightfieldCollider>();
    if (!field) return;
    const int n = std::max(2, Samples);
    field->samplesX = n;
    field->samplesZ = n;
    field->sizeX = Size;
    field->sizeZ = Size;
    field->heights = generate();
    field->shapeChanged();
}

} // namespace content
