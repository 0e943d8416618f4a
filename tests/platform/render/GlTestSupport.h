#pragma once

// Pieces shared by the tests that draw with real OpenGL: an offscreen window made once per test program,
// camera views built the way the render system builds them, and a hand-made cube.

#include "platform/math/Quaternion.h"
#include "platform/render/Matrix4.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace gltest {

// The offscreen window (hidden, no vsync, no frame cap), or null with the reason in `error`. The
// SDL_VIDEODRIVER setting is put back once the window is made so other tests see the environment they had.
// The window stays open until the process ends: closing it makes SDL unload the system GL driver, whose
// own allocations would then show up as leaks under the sanitizers.
inline engine::Window* offscreenWindow(std::string& error, int width = 160, int height = 120) {
    static engine::Window* window = nullptr;
    static std::string reason;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const char* before = std::getenv("SDL_VIDEODRIVER");
        const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowConfig config;
        config.width = width;
        config.height = height;
        config.hidden = true;
        config.vsync = false;
        config.targetFrameRate = 0;
        window = engine::Window::open(config, &reason).release();
        if (saved)
            ::setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
    }
    error = reason;
    return window;
}

// A camera at `eye` turned by `rotation`, with matrices as the render system makes them.
inline engine::CameraView cameraView(engine::Vector3 eye, engine::Quaternion rotation, float aspect,
                                     float fov = 60.0f) {
    engine::CameraView v;
    v.position = eye;
    v.rotation = rotation;
    v.right = rotation * engine::Vector3::right();
    v.up = rotation * engine::Vector3::up();
    v.forward = rotation * engine::Vector3::forward();
    v.fieldOfView = fov;
    v.aspect = aspect;
    v.view = engine::Matrix4::view(eye, rotation);
    v.projection = engine::Matrix4::perspective(fov, aspect, v.nearClip, v.farClip);
    v.viewProjection = v.projection * v.view;
    return v;
}

// A cube of half size `half` round the origin, one colour, four vertices and a face normal per side.
// Front faces are clockwise seen from outside in the left-handed frame: cross(b - a, c - a) points out.
inline std::shared_ptr<engine::Mesh> cube(float half, engine::Color color, bool withNormals = true) {
    using engine::Vector3;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "cube";
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n, u, v;
            n[axis] = sign;
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            const Vector3 c = n * half;
            Vector3 corners[4] = {c + (u + v) * half, c + (u - v) * half, c - (u + v) * half,
                                  c - (u - v) * half};
            if (Vector3::dot(Vector3::cross(corners[1] - corners[0], corners[2] - corners[0]), n) < 0.0f)
                std::swap(corners[1], corners[3]);
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            for (const Vector3& p : corners) {
                mesh->positions.push_back(p);
                if (withNormals) mesh->normals.push_back(n);
                mesh->colors.push_back(color);
            }
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    mesh->boundsMin = Vector3(-half, -half, -half);
    mesh->boundsMax = Vector3(half, half, half);
    return mesh;
}

} // namespace gltest
