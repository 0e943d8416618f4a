#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <vector>

namespace engine {

// The objects of a scene holding a component of kind T, for a kind whose marksTree() is true: listed in
// creation order once per tree shape (Scene::treeShape), so a question asked every frame walks a handful of
// holders instead of every object of a stage.
template <class T>
class MarkedHolders {
public:
    // What scene.findFirst<T>() answers: the first component of kind T on an active object.
    T* first(const Scene& scene) {
        refresh(scene);
        for (const Ref<SceneObject>& ref : holders_)
            if (const SceneObject* o = ref.get(); o && o->activeInHierarchy())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Every holder, in creation order (some may since have been destroyed, or lost the component).
    const std::vector<Ref<SceneObject>>& of(const Scene& scene) {
        refresh(scene);
        return holders_;
    }

private:
    void refresh(const Scene& scene) {
        if (scene.treeShape() == shape_) return;
        shape_ = scene.treeShape();
        holders_.clear();
        for (const auto& o : scene.objects())
            if (o->getComponent<T>()) holders_.emplace_back(o.get());
    }

    std::uint64_t shape_ = 0; // no scene's shape is 0
    std::vector<Ref<SceneObject>> holders_;
};

} // namespace engine
