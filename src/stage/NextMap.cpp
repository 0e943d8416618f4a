/*
 * Starts a fade to the next map when the player's aircraft enters the trigger, unless a portal
 * switch decides instead.
 */
#include "stage/NextMap.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "stage/SaveSceneOnLoad.h"
#include "scenes/StageObjects.h"

void NextMap::reflect(engine::Reflector& r) {
    r.field("NextMapName", NextMapName).help("Scene the portal leads to");
}

void NextMap::onTriggerEnter(engine::Collider& other) {
    // An empty NextMapName makes the portal inert, and a fade already running is not restarted by
    // a second touch.
    if (other.object().name() != paths::PlayerAircraftName || NextMapName.empty() ||
        engine().scenes().fading())
        return;
    // A portal switch riding with the aircraft takes this portal somewhere else.
    if (object().compareTag(tags::Portal) && SaveSceneOnLoad::leadsFrom(scene())) return;
    // Reached by portals without the Portal tag even while a switch is present.
    engine().scenes().fadeTo(NextMapName, engine::Color::black(), 2.0f);
}
