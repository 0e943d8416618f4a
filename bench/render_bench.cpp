// Frames per second of the GL backend in software rendering offscreen, on a scene like the Sandbox: rolling
// ground of 128 x 128 quads, three aircraft, 200 smoke particles and a trail, at 1280 x 720 with fog and sky.
#include "platform/core/Log.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// Builds a fixed scene once, then times how long the backend takes to draw it again and again. The
// two mesh builders return indexed, vertex-coloured triangles, and the benchmark adds a
// hand-filled camera, lighting, smoke and a trail before its loop, so none of that set-up is
// timed. Nothing in the scene changes between iterations. The window is opened before the backend
// is created, and the backend is let go before the window closes.
constexpr int Width = 1280;
constexpr int Height = 720;

// Samples a height function on a square grid centred on the origin. Neighbouring quads share
// vertices, so 128 quads a side need 129 x 129 = 16,641 vertices and give 32,768 triangles.
std::shared_ptr<engine::Mesh> ground(int quads, float size, float height) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "ground";
    const int n = quads + 1;
    auto heightAt = [&](float x, float z) {
        return height * (0.5f * std::sin(x * 0.004f) * std::cos(z * 0.005f) +
                         0.25f * std::sin(x * 0.013f + z * 0.011f));
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = (static_cast<float>(i) / quads - 0.5f) * size;
            const float z = (static_cast<float>(j) / quads - 0.5f) * size;
            const float y = heightAt(x, z);
            const float e = size / quads;
            mesh->positions.push_back({x, y, z});
            // Central differences of the height function itself, not of neighbouring vertices, so
            // the normals at the border need no special case.
            mesh->normals.push_back(Vector3(heightAt(x - e, z) - heightAt(x + e, z), 2 * e,
                                            heightAt(x, z - e) - heightAt(x, z + e))
                                        .normalized());
            // The two waves add up to at most 0.75 of the height either way, so the sum runs from
            // -0.25 to 1.25 and needs the clamp.
            const float t = std::clamp(y / height + 0.5f, 0.0f, 1.0f);
            mesh->colors.push_back(Color::lerp(Color(0.25f, 0.5f, 0.2f), Color(0.55f, 0.5f, 0.4f), t));
        }
    for (int j = 0; j < quads; ++j)
        for (int i = 0; i < quads; ++i) {
            // Rows are n vertices long, not quads: with n = 129, the quad at i = 0, j = 1 has a =
            // 129, b = 130, c = 258 and d = 259.
            const auto a = static_cast<std::uint32_t>(j * n + i), b = a + 1,
                       c = a + static_cast<std::uint32_t>(n), d = c + 1;
            // Clockwise seen from above in the left-handed frame.
            mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
        }
    return mesh;
}

// An aircraft-sized body: fuselage, wings and tail as flat-shaded boxes (about 150 triangles).
std::shared_ptr<engine::Mesh> aircraft() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "aircraft";
    // Adds six faces with four vertices of their own each; corners shared between faces would need
    // one normal for several directions. Only one component of nrm, u and v is set, so the others
    // must start at zero.
    auto box = [&](Vector3 centre, Vector3 half, Color color) {
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f}) {
                Vector3 nrm, u, v;
                nrm[axis] = sign;
                u[(axis + 1) % 3] = 1.0f;
                v[(axis + 2) % 3] = 1.0f;
                const Vector3 c = centre + Vector3::scale(nrm, half);
                // The corners go round the edge of the face, which lets the indices below split it
                // along q[0] to q[2].
                Vector3 q[4] = {c + Vector3::scale(u + v, half), c + Vector3::scale(u - v, half),
                                c - Vector3::scale(u + v, half), c - Vector3::scale(u - v, half)};
                // Swapping the two outer corners reverses the winding when it faces inwards, which
                // happens on the positive side of each axis. The result matches the ground's
                // winding.
                if (Vector3::dot(Vector3::cross(q[1] - q[0], q[2] - q[0]), nrm) < 0.0f) std::swap(q[1], q[3]);
                // Taken before the four corners are added, so that it is the index of the first.
                const auto base = static_cast<std::uint32_t>(mesh->positions.size());
                for (const Vector3& p : q) {
                    mesh->positions.push_back(p);
                    mesh->normals.push_back(nrm);
                    mesh->colors.push_back(color);
                }
                mesh->indices.insert(mesh->indices.end(),
                                     {base, base + 1, base + 2, base, base + 2, base + 3});
            }
    };
    const Color body(0.6f, 0.62f, 0.66f), trim(0.8f, 0.2f, 0.15f);
    // The centres are 1.6 apart and each box is 1.6 long, so the steps meet end to end from z =
    // -4.8 to 4.8.
    for (int s = 0; s < 6; ++s) // a fuselage tapering in steps
        box({0, 0, -4.0f + 1.6f * s}, {0.9f - 0.08f * s, 0.8f - 0.07f * s, 0.8f}, body);
    box({0, 0, 0.5f}, {5.5f, 0.12f, 1.2f}, body);
    box({0, 0.1f, -4.2f}, {2.2f, 0.1f, 0.6f}, body);
    box({0, 1.1f, -4.2f}, {0.08f, 1.0f, 0.6f}, trim);
    // Slightly thicker and deeper than the wing, so the coloured tips cover its surface instead of
    // sharing its planes.
    for (float side : {-1.0f, 1.0f}) box({side * 5.2f, 0, 0.5f}, {0.3f, 0.14f, 1.25f}, trim);
    return mesh;
}

// The video driver is set before the window opens and replaces any value already in the
// environment.
void BM_SandboxFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowConfig config;
    config.width = Width;
    config.height = Height;
    config.hidden = true;
    config.vsync = false;
    config.targetFrameRate = 0;
    std::string error;
    auto window = engine::Window::open(config, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto backend = engine::GlRenderBackend::create();
    if (!backend) {
        state.SkipWithError("the GL backend did not start");
        return;
    }

    const auto terrain = ground(128, 4000.0f, 180.0f);
    const auto plane = aircraft();
    const Vector3 planes[] = {{0, 400, 0}, {-60, 395, 80}, {70, 410, 140}};

    engine::CameraView view;
    view.position = {0, 405, -30};
    view.rotation = Quaternion::euler(8, 0, 0);
    // The axes and matrices below are derived by hand from the position and rotation, so a change
    // to either must come before them.
    view.right = view.rotation * Vector3::right();
    view.up = view.rotation * Vector3::up();
    view.forward = view.rotation * Vector3::forward();
    // Without the cast, 1280 / 720 would be an integer division and give 1 instead of about 1.78.
    view.aspect = static_cast<float>(Width) / Height;
    view.view = engine::Matrix4::view(view.position, view.rotation);
    view.projection =
        engine::Matrix4::perspective(view.fieldOfView, view.aspect, view.nearClip, view.farClip);
    view.viewProjection = view.projection * view.view;
    engine::SceneLighting lighting;
    lighting.fog = true;
    lighting.fogColor = {0.62f, 0.72f, 0.82f};
    lighting.skyTop = {0.22f, 0.42f, 0.78f};
    lighting.skyHorizon = {0.68f, 0.8f, 0.92f};

    // Smoke behind each aircraft, a trail from the first.
    std::vector<engine::BillboardVertex> smoke;
    // The remainder picks the aircraft and the quotient is the puff's place in its plume: i = 199
    // is puff 66 of the second aircraft, 58.8 behind it with size 4.3.
    for (int i = 0; i < 200; ++i) {
        const Vector3& from = planes[i % 3];
        const float k = static_cast<float>(i / 3);
        smoke.push_back({from + Vector3(std::sin(k) * 1.5f, std::cos(k * 1.3f), -6.0f - 0.8f * k),
                         1.0f + 0.05f * k, Color(0.8f, 0.8f, 0.8f, 0.5f)});
    }
    // Starts at a wing tip and runs 78 units back; the alpha falls from 0.6 to 0.015, staying
    // above zero at the last of the 40 points.
    std::vector<engine::RibbonPoint> trail;
    for (int i = 0; i < 40; ++i)
        trail.push_back({planes[0] + Vector3(5.2f, 0, -2.0f * i), 0.3f, Color(1, 1, 1, 0.6f - 0.015f * i)});

    const auto model = [](Vector3 at) {
        return engine::Matrix4::trs(at, Quaternion::identity(), Vector3::one());
    };
    for (auto _ : state) {
        backend->beginFrame(Width, Height);
        backend->beginCamera(view, lighting);
        backend->drawMesh(terrain, engine::Matrix4::identity(), Color::white());
        for (const Vector3& at : planes) backend->drawMesh(plane, model(at), Color::white());
        // The half-transparent smoke and the trail come after the solid meshes, so that they blend
        // over them.
        backend->drawParticles({smoke, false});
        backend->drawRibbon(engine::RibbonKind::Trail, trail);
        backend->endCamera();
        backend->endFrame();
        // Inside the loop, so its time counts towards the frame.
        backend->finish();
    }
    // Every iteration draws the same scene, so the last frame's counts stand for them all.
    const engine::FrameStats stats = backend->lastFrameStats();
    // A rate counter is divided by the measured time: 100 iterations in 2 seconds show as 50.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["drawCalls"] = stats.drawCalls;
    state.SetLabel(std::string("1280x720, ") + window->videoDriver());
    // Done by hand while the window and both meshes still exist; at the end of the scope the
    // meshes would go first.
    backend.reset();
}

} // namespace

// Wall-clock time, because the calling thread's CPU time would leave out drawing done on other
// threads.
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
