#pragma once

// The weapon benchmarks' scene: the weapon system's registry, sturdy targets where `targetAt(i)` puts them,
// and a gun round template, `bullet`: pooled, moved by its own mover (`mover`), hitting by contact and by
// ray check. No frame has run yet: set the mover up first.
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
#include "weapons/Damage.h"
#include "weapons/DamageManager.h"
#include "weapons/FinderPool.h"
#include "weapons/MoverBullet.h"
#include "weapons/ObjectPool.h"
#include "weapons/ObjectPoolManager.h"
#include "weapons/WeaponSystemManager.h"

#include <memory>
#include <string>

namespace bench {

struct WeaponArena {
    engine::PrefStore prefs = engine::PrefStore::inMemory();
    std::unique_ptr<engine::Engine> eng;
    engine::SceneObject* bullet = nullptr;
    OrdnexWeaponSystem::MoverBullet* mover = nullptr;

    template <class TargetAt>
    WeaponArena(int targets, TargetAt targetAt) {
        using namespace OrdnexWeaponSystem;
        app::registerAllTypes();
        eng = std::make_unique<engine::Engine>();
        eng->setPrefs(&prefs);
        engine::Scene& scene = eng->activeScene();
        engine::SceneObject& registry = scene.createObject("WeaponSystem");
        {
            engine::Scene::Batch batch(scene);
            registry.addComponent<FinderPool>();
            registry.addComponent<ObjectPoolManager>();
            registry.addComponent<WeaponSystemManager>();
        }
        for (int i = 0; i < targets; ++i) {
            engine::SceneObject& o = scene.createObject("Enemy" + std::to_string(i));
            o.setTag("Enemy");
            o.transform().setPosition(targetAt(i));
            o.addComponent<engine::SphereCollider>().radius = 3.0f;
            o.addComponent<DamageManager>().HP = 1000000;
        }
        engine::SceneObject& t = eng->templates().create("Bullet");
        t.setTag("PlayerBullet");
        t.addComponent<engine::RigidBody>().setUseGravity(false);
        t.addComponent<engine::SphereCollider>().radius = 0.2f;
        t.addComponent<ObjectPool>();
        mover = &t.addComponent<MoverBullet>();
        t.addComponent<Damage>().RayChecker = true;
        bullet = &t;
    }
};

} // namespace bench
