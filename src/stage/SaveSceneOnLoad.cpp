/*
 * Keeps one portal switch alive across scene loads and sends the aircraft back and forth between
 * two stages. The start in the Alpine stage settles which switch survives; trigger contacts then
 * choose the destination from the active scene's name.
 */
#include "stage/SaveSceneOnLoad.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "scenes/StageObjects.h"

void SaveSceneOnLoad::reflect(engine::Reflector& r) {
    r.field("Canvas", Canvas).help("Not used");
    r.state("kept", kept_).help("This one is kept across scene loads");
}

void SaveSceneOnLoad::start() {
    engine::SceneManager& scenes = engine().scenes();
    // Started in another scene, the switch neither swaps aircraft nor gets kept.
    if (scenes.activeSceneName() != AlpineScene) return;
    if (engine::SceneObject* plane = scene().findIncludingInactive(paths::PlayerAircraft))
        plane->setActive(true);
    if (engine::SceneObject* other = scene().findIncludingInactive(paths::PlayerAircraftStandIn))
        other->setActive(false);
    // Only a root can be kept; below one, its root goes with it.
    engine::SceneObject* root = &object();
    while (root->transform().parent()) root = &root->transform().parent()->object();
    // Back in the Alpine stage with the switch kept from the first visit: that one goes on, this one goes.
    for (const SaveSceneOnLoad* other : scene().findAll<SaveSceneOnLoad>(true))
        if (other != this && other->kept_ && !other->object().pendingDestroy()) {
            // This return comes before kept_ is set, so a newcomer never counts as the kept
            // switch. A kept one already due for destruction is passed over above, otherwise both
            // would go.
            engine().destroy(*root);
            return;
        }
    scenes.keepAcrossLoads(*root);
    kept_ = true;
}

void SaveSceneOnLoad::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag(tags::Portal)) return;
    engine::SceneManager& scenes = engine().scenes();
    // A second portal contact during the fade must not start another one.
    if (scenes.fading()) return;
    scenes.fadeTo(scenes.activeSceneName() == AlpineScene ? DesertScene : AlpineScene, engine::Color::black(),
                  2.0f);
}

// Disabled switches and those about to be destroyed do not count, so NextMap portals lead to their
// own scenes again.
bool SaveSceneOnLoad::leadsFrom(const engine::Scene& scene) {
    for (const SaveSceneOnLoad* s : scene.findAll<SaveSceneOnLoad>())
        if (s->isActiveAndEnabled() && !s->object().pendingDestroy()) return true;
    return false;
}
