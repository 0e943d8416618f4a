#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Scene;
class SceneObject;

// One object (without its children) in the form scene files use, plus its path:
//     {"path": "/Plane1", "name": "Plane1", "tag": "Player", "active": true, "position": [x, y, z],
//      "rotation": [pitch, yaw, roll], "scale": [x, y, z],
//      "components": [{"type": "FlightSystem", "enabled": true, "Speed": 90, ..., "_state": ["HP", ...]}]}
// A component's fields marked as runtime state are dumped with the others and named in its "_state" list
// (which loading ignores).
// References are written as the target object's path (for a component, its object's path), a template
// root as the template's name, and a dead or empty reference as null. Without "path" the result loads back
// as an object entry.
constexpr const char* StateKey = "_state";
nlohmann::json dumpObject(SceneObject& object);

// An indented tree, one line per object: name, [tag] unless untagged, (inactive) when switched off, then
// the component type names, a disabled one marked "(disabled)".
std::string inspectScene(const Scene& scene);

} // namespace engine
