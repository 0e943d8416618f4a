#pragma once

// Shared by the terrain tests: every theme, shown by name in test names and messages, and a scene holding one
// ground.

#include "content/TerrainGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace content {
// Test names and failure messages show the theme by name.
inline void PrintTo(TerrainTheme t, std::ostream* os) { *os << enumNames(t)[static_cast<std::size_t>(t)]; }
} // namespace content

namespace contenttest {

inline constexpr content::TerrainTheme AllThemes[] = {
    content::TerrainTheme::Woodlands, content::TerrainTheme::Desert, content::TerrainTheme::LonelyIsland,
    content::TerrainTheme::Alpine,    content::TerrainTheme::Arctic, content::TerrainTheme::Asia};

inline std::string themeName(content::TerrainTheme t) { return enumNames(t)[static_cast<std::size_t>(t)]; }

// The name of a test instantiated for each of AllThemes.
inline std::string themeTestName(const ::testing::TestParamInfo<content::TerrainTheme>& p) {
    return themeName(p.param);
}

// A scene with one terrain object, set up before the scene goes live as a scene file would. `more` sets
// further generator fields before the ground wakes.
class TerrainScene {
public:
    engine::Engine engine;
    engine::SceneObject* ground = nullptr;
    content::TerrainGenerator* generator = nullptr;
    engine::HeightfieldCollider* field = nullptr;

    explicit TerrainScene(content::TerrainTheme theme, int samples = 33,
                          engine::Vector3 position = {120.0f, -15.0f, -40.0f},
                          engine::Vector3 centre = {10.0f, 5.0f, -20.0f},
                          const std::function<void(content::TerrainGenerator&)>& more = {}) {
        auto scene = std::make_unique<engine::Scene>(engine, "TerrainTest", false);
        ground = &scene->createObject("Ground");
        ground->transform().setPosition(position);
        field = &ground->addComponent<engine::HeightfieldCollider>();
        field->setCenter(centre);
        generator = &ground->addComponent<content::TerrainGenerator>();
        generator->Theme = theme;
        generator->Samples = samples;
        generator->Size = 1200.0f;
        generator->FeatureSize = 300.0f;
        generator->FlatRadius = 200.0f;
        if (more) more(*generator);
        engine.scenes().setActive(std::move(scene)); // wakes the components
    }

    static std::shared_ptr<const engine::Mesh> mesh(const std::string& name) {
        return engine::MeshLibrary::instance().find(name);
    }
    std::shared_ptr<const engine::Mesh> groundMesh() const { return mesh(generator->meshName()); }
};

} // namespace contenttest
