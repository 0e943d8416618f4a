#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "weapons/ObjectPool.h"

#include <vector>

namespace OrdnexWeaponSystem {

// The scene's object pool. Spawns reuse a returned object made from the same template before a new one is
// created; the search is linear over every pooled object the scene has spawned.
class ObjectPoolManager : public engine::Component {
    VOLANTIS_COMPONENT(ObjectPoolManager)
public:
    void reflect(engine::Reflector& r) override;
    void start() override;

    // The object in use, or null before the manager has started. An object made from a template without
    // an ObjectPool component is returned as is and not tracked. lifeTime -1 keeps the object's own
    // LifeTime.
    engine::SceneObject* Instantiate(engine::SceneObject& templ, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
    engine::SceneObject* Instantiate(engine::SceneObject& templ, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, float lifeTime);
    // Forgets every pooled object and starts a fresh list.
    void ClearPool();

    bool started() const { return started_; }

    std::vector<engine::Ref<ObjectPool>> usedObject;

private:
    bool started_ = false;
};

} // namespace OrdnexWeaponSystem
