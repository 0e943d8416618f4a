#pragma once

namespace engine {

class Scene;
class SceneObject;

// Clones an object tree into a scene (inside an open Scene::Batch). Components are made through the type
// registry and their fields copied through their type's field table; a reference to something inside the
// cloned tree is remapped to its clone, a reference to anything outside (another template, a scene object)
// is kept.
SceneObject& cloneTree(const SceneObject& original, Scene& target, SceneObject* parent = nullptr);

} // namespace engine
