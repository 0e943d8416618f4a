#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "weapons/FinderPool.h"
#include "weapons/ObjectPoolManager.h"

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace OrdnexWeaponSystem {

// The scene's object pool and target finder, filled by the scene's WeaponSystemManager. The references
// read as null once their scene is gone.
class WeaponSystem {
public:
    static inline engine::Ref<ObjectPoolManager> Pool;
    static inline engine::Ref<FinderPool> Finder;

    // Spawns a template through the pool when one is registered, else as a plain copy. With a lifetime the
    // object ends after that many seconds (a pooled one through its pool timer); without one (Spawn) the
    // pool keeps the object's own lifetime and a plain copy lives until something ends it. Null when the
    // pool is registered but has not started yet.
    static engine::SceneObject* Spawn(engine::Engine& engine, engine::SceneObject& templ,
                                      const engine::Vector3& position, const engine::Quaternion& rotation);
    static engine::SceneObject* Spawn(engine::Engine& engine, engine::SceneObject& templ,
                                      const engine::Vector3& position, const engine::Quaternion& rotation,
                                      float lifeTime);
};

} // namespace OrdnexWeaponSystem
