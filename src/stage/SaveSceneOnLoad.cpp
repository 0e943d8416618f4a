#include "stage/SaveSceneOnLoad.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"

void SaveSceneOnLoad::reflect(engine::Reflector& r) { r.field("Canvas", Canvas); }

void SaveSceneOnLoad::start() {
    engine::SceneManager& scenes = engine().scenes();
    if (scenes.activeSceneName() != AlpineScene) return;
    // Only a root can be kept; below one, its root goes with it.
    engine::SceneObject* root = &object();
    while (root->transform().parent()) root = &root->transform().parent()->object();
    scenes.keepAcrossLoads(*root);
    if (engine::SceneObject* plane = scene().findIncludingInactive("/Plane1")) plane->setActive(true);
    if (engine::SceneObject* other = scene().findIncludingInactive("/Plane1(1)")) other->setActive(false);
}

void SaveSceneOnLoad::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Portal")) return;
    engine::SceneManager& scenes = engine().scenes();
    if (scenes.fading()) return;
    scenes.fadeTo(scenes.activeSceneName() == AlpineScene ? DesertScene : AlpineScene, engine::Color::black(),
                  2.0f);
}
