#pragma once

// Shared pieces of the renderer tests: an engine with its render system on the null backend, and a small
// registered mesh.

#include "platform/core/CoreTestSupport.h"

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"

#include <memory>
#include <string>

namespace rendertest {

// A one-triangle mesh registered under `name` (once per name; the library is program-wide).
inline void registerTriangle(const std::string& name) {
    if (engine::MeshLibrary::instance().contains(name)) return;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->colors = {engine::Color::white(), engine::Color::white(), engine::Color::white()};
    mesh->indices = {0, 1, 2};
    mesh->boundsMax = {1, 1, 0};
    engine::MeshLibrary::instance().add(name, mesh);
}

class RenderFixture : public coretest::CoreFixture {
protected:
    engine::RenderSystem& renderer = engine.system<engine::RenderSystem>();

    engine::NullRenderBackend& backend() {
        auto* b = dynamic_cast<engine::NullRenderBackend*>(&renderer.backend());
        EXPECT_NE(b, nullptr) << "the render system starts on the null backend";
        return *b;
    }
    const engine::NullRenderBackend::FrameRecord& lastFrame() { return backend().lastFrame(); }

    engine::Camera& addCamera(const std::string& name, float depth = 0.0f) {
        engine::Camera& c = scene().createObject(name).addComponent<engine::Camera>();
        c.depth = depth;
        return c;
    }
};

} // namespace rendertest
