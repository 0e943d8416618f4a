/*
 * Connects the content code's mesh, picture and sound functions to the engine's asset libraries by
 * name. registerContentAssets() stores a small maker function for each asset, so no mesh, picture
 * or sound is built during registration. Mesh names come from a table written out here, while
 * pictures and sounds come from the lists their own modules provide. A name already present in a
 * library is skipped.
 */
#include "content/ContentAssets.h"

#include "content/AircraftMeshes.h"
#include "content/MenuIcons.h"
#include "content/OverlayTextures.h"
#include "content/PropMeshes.h"
#include "content/SynthSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

#include <functional>
#include <memory>
#include <utility>

namespace content {
namespace {

using MeshMaker = std::function<std::shared_ptr<engine::Mesh>()>;

// Pairs each mesh name with the function that builds it. Registration and contentMeshNames() both
// read this list, so a mesh added here shows up in both. Calling it builds the table, not the
// meshes.
std::vector<std::pair<std::string, MeshMaker>> meshMakers() {
    std::vector<std::pair<std::string, MeshMaker>> list;
    for (int i = 1; i <= 10; ++i) {
        std::string name = "player_aircraft_" + std::to_string(i);
        // The lambda keeps its own copies of i and name because it can run long after this loop
        // has ended. For i = 3 it builds design 3 as "player_aircraft_3".
        list.emplace_back(name, [i, name] { return buildAircraftMesh(playerAircraftDesign(i), name); });
    }
    for (int i = 1; i <= 4; ++i) {
        std::string name = "enemy_aircraft_" + std::to_string(i);
        list.emplace_back(name, [i, name] { return buildAircraftMesh(enemyAircraftDesign(i), name); });
    }
    list.emplace_back("drone", [] { return buildAircraftMesh(droneDesign(), "drone"); });
    list.emplace_back("missile", buildMissileMesh);
    list.emplace_back("rocket", buildRocketMesh);
    list.emplace_back("bullet_tracer", buildBulletTracerMesh);
    list.emplace_back("shell_casing", buildShellCasingMesh);
    list.emplace_back("coin", buildCoinMesh);
    list.emplace_back("diamond", buildDiamondMesh);
    list.emplace_back("portal_ring", buildPortalRingMesh);
    list.emplace_back("bird", buildBirdMesh);
    for (int i = 1; i <= 3; ++i)
        list.emplace_back("debris_" + std::to_string(i), [i] { return buildDebrisMesh(i); });
    list.emplace_back("cube", buildCubeMesh);
    list.emplace_back("sphere", buildSphereMesh);
    return list;
}

// The makers return a pointer to a mutable asset; the declared return type of the wrapping lambda
// converts it to a pointer to const.
template <class T, class Make>
void addMissing(engine::AssetLibrary<T>& library, const std::string& name, Make make) {
    // Something registered earlier under a built-in name (a test double, a modded asset) is left alone.
    if (!library.contains(name))
        library.addMaker(name, [make]() -> std::shared_ptr<const T> { return make(); });
}

} // namespace

void registerContentAssets() {
    auto& meshes = engine::MeshLibrary::instance();
    for (auto& [name, make] : meshMakers()) addMissing(meshes, name, make);
    auto& textures = engine::TextureLibrary::instance();
    for (const OverlayTextureInfo& t : overlayTextures()) {
        // The list holds a string_view. The maker captures an owned string, so it does not depend
        // on the viewed text staying alive.
        const std::string name(t.name);
        addMissing(textures, name, [name] { return drawOverlayTexture(name); });
    }
    for (const OverlayTextureInfo& t : menuIcons()) {
        const std::string name(t.name);
        addMissing(textures, name, [name] { return drawMenuIcon(name); });
    }
    auto& clips = engine::AudioClipLibrary::instance();
    for (std::string_view n : synthSoundNames()) {
        const std::string name(n);
        addMissing(clips, name, [name] { return synthesizeSound(name); });
    }
}

std::vector<std::string> contentMeshNames() {
    std::vector<std::string> out;
    for (const auto& [name, make] : meshMakers()) out.push_back(name);
    return out;
}

std::vector<std::string> contentTextureNames() {
    std::vector<std::string> out;
    for (const OverlayTextureInfo& t : overlayTextures()) out.emplace_back(t.name);
    return out;
}

std::vector<std::string> contentClipNames() {
    std::vector<std::string> out;
    for (std::string_view n : synthSoundNames()) out.emplace_back(n);
    return out;
}

} // namespace content
