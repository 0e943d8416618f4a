/*
 * Hands out objects by template, reusing returned ones before making new ones. Instantiate() takes
 * from the template's list in returned_ or clones the template, and readies pooled objects through
 * ObjectPool::OnSpawn(); when such an object is given back, Returned() puts it on that list.
 * usedObject merely records what was made and plays no part in the choice. The generation number
 * separates objects made before a ClearPool() from later ones.
 */
#include "weapons/ObjectPoolManager.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Reflector.h"
#include "weapons/WeaponMessages.h"

#include <algorithm>

namespace OrdnexWeaponSystem {

void ObjectPoolManager::reflect(engine::Reflector& r) {
    r.field("usedObject", usedObject).help("The pooled objects made so far");
    r.method(msgs::ClearPool, &ObjectPoolManager::ClearPool);
}

void ObjectPoolManager::start() {
    usedObject.clear();
    started_ = true;
}

engine::SceneObject* ObjectPoolManager::Instantiate(engine::SceneObject& templ,
                                                    const engine::Vector3& position,
                                                    const engine::Quaternion& rotation) {
    // -1 tells OnSpawn() to keep the LifeTime the object already has.
    return Instantiate(templ, position, rotation, -1.0f);
}

engine::SceneObject* ObjectPoolManager::Instantiate(engine::SceneObject& templ,
                                                    const engine::Vector3& position,
                                                    const engine::Quaternion& rotation, float lifeTime) {
    // Callers must be ready for null: nothing is handed out until start() has run.
    if (!started_) return nullptr;
    if (auto list = returned_.find(&templ); list != returned_.end()) {
        // Entries of objects since destroyed, or handed out again, are dropped on the way.
        while (!list->second.empty()) {
            // Takes the object returned last; removing from the back moves no other entry.
            ObjectPool* pooled = list->second.back().get();
            list->second.pop_back();
            // The list is found by the template's address, so the object's own Template is
            // compared as well before it is reused.
            if (!pooled || pooled->Active || pooled->Template.get() != &templ) continue;
            pooled->OnSpawn(position, templ.transform().localScale(), rotation, &templ, lifeTime);
            return &pooled->object();
        }
    }
    // Made with the template's own rotation; a pooled object takes the requested one in OnSpawn.
    engine::SceneObject& made = engine().instantiate(templ, position, templ.transform().rotation());
    ObjectPool* pooled = made.getComponent<ObjectPool>();
    // A template without an ObjectPool gives a plain object: it is not tracked or reused, and
    // lifeTime has no effect on it.
    if (!pooled) return &made;
    pooled->OnSpawn(position, made.transform().localScale(), rotation, &templ, lifeTime);
    // Lets the object report back on its return; together with the generation it decides whether
    // Returned() accepts it.
    pooled->Manager = this;
    pooled->Generation = generation_;
    usedObject.emplace_back(pooled);
    // Clears out destroyed entries now and then instead of at each spawn. With 300 left the next
    // pass comes at 600, with 100 left at 256, so its cost stays small per object made.
    if (usedObject.size() >= pruneAt_) {
        std::erase_if(usedObject, [](const engine::Ref<ObjectPool>& entry) { return !entry; });
        pruneAt_ = std::max<std::size_t>(256, usedObject.size() * 2);
    }
    return &made;
}

void ObjectPoolManager::Returned(ObjectPool& pooled) {
    // Turns away objects made before the last ClearPool(), and those whose template is gone, as
    // there is no list to file them under.
    if (pooled.Generation != generation_ || !pooled.Template.get()) return;
    returned_[pooled.Template.get()].emplace_back(&pooled);
}

// Forgets the objects without destroying them: those in use carry on, but the new generation keeps
// them from being reused after their return.
void ObjectPoolManager::ClearPool() {
    usedObject.clear();
    returned_.clear();
    ++generation_;
}

} // namespace OrdnexWeaponSystem
