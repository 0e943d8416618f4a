#pragma once

#include <functional>
#include <unordered_map>

namespace engine {

class Object;
class Scene;
class SceneObject;
struct FieldType;

// Clones an object tree into a scene (inside an open Scene::Batch). Value fields are copied through
// reflection; a reference to something inside the cloned tree is remapped to its clone, a reference to
// anything outside (another template, a scene object) is kept.
SceneObject& cloneTree(const SceneObject& original, Scene& target, SceneObject* parent = nullptr);

// Copies one reflected value of the given type; refs are passed through `remap`.
using RemapFn = std::function<Object*(Object*)>;
void copyField(void* destination, const void* source, const FieldType& type, const RemapFn& remap);

} // namespace engine
