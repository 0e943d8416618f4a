#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace engine {
class LineRenderer;
class RigidBody;
class TrailRenderer;
} // namespace engine

namespace OrdnexWeaponSystem {

class ObjectPoolManager;

// Makes its object reusable: the pool manager hands it out again (OnSpawn) after it was returned
// (Destroying). Objects whose lifetime runs out, or that call OnDestroyed, leave the pool for good.
class ObjectPool : public engine::Component {
    VOLANTIS_COMPONENT(ObjectPool)
public:
    // True for an object of the scene's pool that waits there, not handed out: it does nothing. Without a
    // registered pool there is no pooling, and every object is live.
    static bool IdleInPool(const ObjectPool* pool);
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void onEnable() override;

    // Places and wakes the object for a new use. lifeTime -1 keeps LifeTime as it is.
    virtual void OnSpawn(const engine::Vector3& position, const engine::Vector3& scale,
                         const engine::Quaternion& rotation, engine::SceneObject* templ, float lifeTime);
    // Ends the object for good (destroyed at the end of the frame).
    virtual void OnDestroyed();

    // Returns the object to the pool: hidden, reset to its recorded placement, deactivated, free for reuse.
    void Destroying();
    // Both start the lifetime timer: OnDestroyed after t seconds.
    void Destroying(float t);
    void SetDestroy(float t);

    bool Active = false;
    engine::Ref<engine::SceneObject> Template; // the template this object was made from
    float LifeTime = 0.0f;                     // seconds after a spawn; 0 or less: no timer
    engine::Vector3 positionTemp;
    engine::Quaternion rotationTemp;
    engine::Vector3 scaleTemp{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::RigidBody> rigidBody;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;
    std::vector<float> trailTemp; // each trail's configured duration
    // The pool that made it, told when it is returned; the pool's generation when it was made.
    engine::Ref<ObjectPoolManager> Manager;
    int Generation = 0;

private:
    void recordPlacement();
    void resetMotion();
    void restoreHitPoints(const engine::SceneObject* templ);
    void setRendered(bool visible);
    engine::Routine lifeTimer(float seconds);
};

} // namespace OrdnexWeaponSystem
