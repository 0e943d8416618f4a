#pragma once

#include "platform/data/DataError.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Scene;
class SceneObject;

// Scene and template files (the format is described in data/README.md). Every function here throws
// DataError with one line naming the file, the object path and the field; none of them logs. No file can
// crash or hang a load: the limits below are data errors, and anything else that fails while a file's
// objects are built (out of memory, a component that throws) is reported the same way.
namespace limits {
constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024; // one scene or template file
constexpr int MaxNesting = 100;                       // arrays and objects inside one another, in one file
constexpr std::size_t MaxObjects = 20000;             // objects one file makes, template copies included
constexpr std::size_t MaxTemplateChain = 16;          // templates loading the templates they use
constexpr std::size_t MaxBaseChain = 4;               // scenes stacked on a "base" scene
} // namespace limits

// Sets the engine's scene loader (<dataRoot>/scenes/<name>.json) and template loader
// (<dataRoot>/templates/<name>.json). dataRoot is the data directory itself, e.g. "data"; messages name
// files as dataRoot / ... (relative when dataRoot is). A template whose file does not exist is unknown.
void installDataLoaders(Engine& engine, const std::filesystem::path& dataRoot);

// Builds a scene, not yet live: the SceneManager (or the caller) makes it live with goLive(), which is when
// components wake.
std::unique_ptr<Scene> loadSceneFile(Engine& engine, const std::filesystem::path& file,
                                     const std::string& sceneName);
std::unique_ptr<Scene> loadSceneText(Engine& engine, std::string_view json, const std::string& sceneName,
                                     const std::string& fileLabel);

// Builds the template `name` into the template library's scene and registers it under that name.
SceneObject* loadTemplateFile(Engine& engine, const std::filesystem::path& file, const std::string& name);
SceneObject* loadTemplateText(Engine& engine, std::string_view json, const std::string& name,
                              const std::string& fileLabel);

} // namespace engine
