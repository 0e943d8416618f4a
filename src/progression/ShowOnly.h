#pragma once

#include "platform/core/SceneObject.h"

#include <initializer_list>

namespace progression {

// Shows the object at `index` and hides the others (null ones are skipped); an index outside the list
// hides them all.
inline void showOnly(std::initializer_list<engine::SceneObject*> objects, int index) {
    int i = 0;
    for (engine::SceneObject* o : objects) {
        if (o) o->setActive(i == index);
        ++i;
    }
}

} // namespace progression
