#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// Object templates by name. They live in a scene of their own that never runs, so template components
// never wake; they survive scene loads and may be changed at run time. Templates not yet present are asked
// of the loader (the data layer reads them from files).
class TemplateLibrary {
public:
    using Loader = std::function<SceneObject*(TemplateLibrary& library, std::string_view name)>;

    explicit TemplateLibrary(Engine& engine) : scene_(engine, "templates", false) {}

    void setLoader(Loader loader) { loader_ = std::move(loader); }

    // The template of that name, loading it when needed; null when there is none.
    SceneObject* find(std::string_view name);
    // A template already present, without loading.
    SceneObject* findLoaded(std::string_view name) const;
    // Adds a new empty template root; replaces nothing.
    SceneObject& create(std::string name);
    // Registers an existing root of the template scene under its name.
    void add(SceneObject& root);
    bool isTemplate(const SceneObject& object) const { return &object.scene() == &scene_; }

    Scene& scene() { return scene_; }
    std::vector<std::string> names() const;

private:
    Scene scene_;
    Loader loader_;
    std::map<std::string, Ref<SceneObject>, std::less<>> byName_;
    std::set<std::string, std::less<>> loading_;
};

} // namespace engine
