#include "weapons/DamageManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Messages.h"
#include "platform/reflect/Reflector.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponMessages.h"
#include "weapons/WeaponSystem.h"

namespace OrdnexWeaponSystem {

void DamageManager::reflect(engine::Reflector& r) {
    r.field("Effect", Effect)
        .help("Death effect slot 0; one of the six slots is drawn, an empty one gives none");
    r.field("Effect1", Effect1).help("Death effect slot 1");
    r.field("Effect2", Effect2).help("Death effect slot 2");
    r.field("Effect3", Effect3).help("Death effect slot 3");
    r.field("Effect4", Effect4).help("Death effect slot 4");
    r.field("Effect5", Effect5).help("Death effect slot 5");
    r.field("HP", HP).help("Hit points; at 0 or below it dies");
    r.field("objPool", objPool).help("Its pool; none when it is not pooled");
    r.field("LatestHit", LatestHit).help("Who caused the last hit");
    r.method<DamageManager>(msgs::ApplyDamage, &DamageManager::ApplyDamage);
    r.method<DamageManager>(msgs::ApplyDamageAmount, &DamageManager::ApplyDamage);
    r.method(msgs::Dead, &DamageManager::Dead);
}

void DamageManager::awake() { objPool = object().getComponent<ObjectPool>(); }

void DamageManager::onEnable() { dead_ = false; }

void DamageManager::ApplyDamage(DamagePack pack) {
    if (HP < 0 || dead_) return; // already dead
    HP -= pack.Damage;
    LatestHit = pack.Owner;
    if (HP <= 0) Dead();
}

void DamageManager::ApplyDamage(int damage) {
    if (HP < 0 || dead_) return;
    HP -= damage;
    if (HP <= 0) {
        Dead();
        HP = 0;
    }
}

void DamageManager::Dead() {
    dead_ = true;
    const engine::Ref<engine::SceneObject>* slots[] = {&Effect,  &Effect1, &Effect2,
                                                       &Effect3, &Effect4, &Effect5};
    const int slot = engine().random().rangeInclusive(0, 5);
    if (engine::SceneObject* effect = slots[slot]->get()) spawnDeathEffect(*effect);
    removeObject();
    engine::sendMessage(object(), msgs::OnDead);
}

void DamageManager::spawnDeathEffect(engine::SceneObject& effect) {
    // A pooled effect comes from the pool and keeps its own lifetime; any other effect is a plain copy,
    // which ends itself.
    const engine::Vector3 position = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    ObjectPoolManager* pool = WeaponSystem::Pool.get();
    if (pool && effect.getComponent<ObjectPool>())
        pool->Instantiate(effect, position, rotation);
    else
        engine().instantiate(effect, position, rotation);
}

void DamageManager::removeObject() {
    // A pooled object goes back to its pool, deactivated; any other object leaves the scene at the end of
    // the frame. Either way its handlers still hear "OnDead".
    if (ObjectPool* pool = objPool.get())
        pool->Destroying();
    else
        engine().destroy(object());
}

} // namespace OrdnexWeaponSystem
