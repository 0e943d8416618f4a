#include "weapons/DamageManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Messages.h"
#include "platform/reflect/Reflector.h"

namespace OrdnexWeaponSystem {

void DamageManager::reflect(engine::Reflector& r) {
    r.field("Effect", Effect);
    r.field("Effect1", Effect1);
    r.field("Effect2", Effect2);
    r.field("Effect3", Effect3);
    r.field("Effect4", Effect4);
    r.field("Effect5", Effect5);
    r.field("HP", HP);
    r.field("LatestHit", LatestHit);
    r.methodWith<DamagePack>("ApplyDamage", &DamageManager::ApplyDamage);
    r.methodWith<int>("ApplyDamage", &DamageManager::ApplyDamage);
    r.method("Dead", &DamageManager::Dead);
}

void DamageManager::ApplyDamage(DamagePack pack) {
    if (HP < 0) return; // already dead
    HP -= pack.Damage;
    LatestHit = pack.Owner;
    if (HP <= 0) Dead();
}

void DamageManager::ApplyDamage(int damage) {
    if (HP < 0) return;
    HP -= damage;
    if (HP <= 0) {
        Dead();
        HP = 0;
    }
}

void DamageManager::Dead() {
    const engine::Ref<engine::SceneObject>* slots[] = {&Effect,  &Effect1, &Effect2,
                                                       &Effect3, &Effect4, &Effect5};
    const int slot = engine().random().rangeInclusive(0, 5);
    if (const engine::SceneObject* effect = slots[slot]->get()) spawnDeathEffect(*effect);
    removeObject();
    engine::sendMessage(object(), "OnDead");
}

void DamageManager::spawnDeathEffect(const engine::SceneObject& effect) {
    // Pooled effects will be taken from the object pool here once it exists; until then every effect is a
    // plain copy, which ends itself.
    engine().instantiate(effect, transform().position(), transform().rotation());
}

void DamageManager::removeObject() {
    // A pooled object will go back to its pool here; every other object leaves the scene at the end of the
    // frame, so its handlers still see it while "OnDead" goes round.
    engine().destroy(object());
}

} // namespace OrdnexWeaponSystem
