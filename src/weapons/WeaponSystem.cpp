/*
 * Creates objects from templates, through the pool manager when Pool holds one and directly
 * through the engine otherwise. Callers must accept a pointer that may be null, as the pool's
 * result is passed on unchecked.
 */
#include "weapons/WeaponSystem.h"

#include "platform/core/Engine.h"
#include "weapons/FinderPool.h"
#include "weapons/ObjectPoolManager.h"

namespace OrdnexWeaponSystem {

engine::SceneObject* WeaponSystem::Spawn(engine::Engine& engine, engine::SceneObject& templ,
                                         const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
    if (ObjectPoolManager* pool = Pool.get()) return pool->Instantiate(templ, position, rotation);
    return &engine.instantiate(templ, position, rotation);
}

engine::SceneObject* WeaponSystem::Spawn(engine::Engine& engine, engine::SceneObject& templ,
                                         const engine::Vector3& position, const engine::Quaternion& rotation,
                                         float lifeTime) {
    if (ObjectPoolManager* pool = Pool.get()) return pool->Instantiate(templ, position, rotation, lifeTime);
    engine::SceneObject& made = engine.instantiate(templ, position, rotation);
    // Only the direct path schedules destruction; on the pooled path the manager receives lifeTime
    // instead.
    engine.destroy(made, lifeTime);
    return &made;
}

} // namespace OrdnexWeaponSystem
