#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "weapons/ObjectPool.h"

#include <unordered_map>
#include <vector>

namespace OrdnexWeaponSystem {

// The scene's object pool. Spawns reuse a returned object made from the same template before a new one is
// created (the one returned last); each template keeps a list of its returned objects, so a spawn costs
// the same however many objects the pool holds.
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

    // Called by a pooled object of this pool when it is returned.
    void Returned(ObjectPool& pooled);

    std::vector<engine::Ref<ObjectPool>> usedObject;

private:
    bool started_ = false;
    int generation_ = 0; // ClearPool starts a new one: objects of an older one are never reused
    // usedObject is pruned of objects since destroyed (shots that ran out of life or went off leave the
    // pool for good) each time it has grown to this size, so that it holds what lives, not every shot fired.
    std::size_t pruneAt_ = 256;
    // Returned objects by template. Looked up only, never walked, so addresses decide nothing.
    std::unordered_map<const engine::SceneObject*, std::vector<engine::Ref<ObjectPool>>> returned_;
};

} // namespace OrdnexWeaponSystem
