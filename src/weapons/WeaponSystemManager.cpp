/*
 * Looks both objects up once, on waking, and keeps them only in WeaponSystem's static references,
 * which the clean-up reads again.
 */
#include "weapons/WeaponSystemManager.h"

#include "platform/core/Scene.h"
#include "weapons/FinderPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponSystem.h"

namespace OrdnexWeaponSystem {

void WeaponSystemManager::awake() {
    WeaponSystem::Pool = scene().findFirst<ObjectPoolManager>();
    WeaponSystem::Finder = scene().findFirst<FinderPool>();
}

void WeaponSystemManager::onDestroy() {
    // Either one may be missing or already gone, so each is tested first.
    if (ObjectPoolManager* pool = WeaponSystem::Pool.get()) pool->ClearPool();
    if (FinderPool* finder = WeaponSystem::Finder.get()) finder->ClearTarget();
}

} // namespace OrdnexWeaponSystem
