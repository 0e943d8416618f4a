#include "platform/core/TemplateLibrary.h"

namespace engine {

SceneObject* TemplateLibrary::findLoaded(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

SceneObject* TemplateLibrary::find(std::string_view name) {
    if (SceneObject* t = findLoaded(name)) return t;
    // A template that names itself while loading would recurse for ever; report it as missing instead.
    if (!loader_ || loading_.count(name)) return nullptr;
    loading_.emplace(name);
    SceneObject* t = nullptr;
    try {
        t = loader_(*this, name);
    } catch (...) {
        // A broken file must not leave the name marked as loading, or fixing the file would not help.
        loading_.erase(loading_.find(name));
        throw;
    }
    loading_.erase(loading_.find(name));
    if (t) add(*t);
    return t;
}

SceneObject& TemplateLibrary::create(std::string name) {
    SceneObject& root = scene_.createObject(std::move(name));
    if (!findLoaded(root.name())) add(root);
    return root;
}

void TemplateLibrary::add(SceneObject& root) { byName_[root.name()] = Ref<SceneObject>(&root); }

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, ref] : byName_)
        if (ref) out.push_back(name);
    return out;
}

} // namespace engine
