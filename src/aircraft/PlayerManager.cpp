/*
 * Looks up two components on its own object in awake, so that start can hand the cockpit cameras
 * listed by the HUD marks to the scene's first FlightView. When the view or the marks are missing,
 * no camera is handed over.
 */
#include "aircraft/PlayerManager.h"

#include "aircraft/FlightView.h"
#include "aircraft/Indicator.h"
#include "aircraft/PlayerController.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/Camera.h"

void PlayerManager::reflect(engine::Reflector& r) {
    r.field("PlayerControl", PlayerControl).help("The player's controls; found on the object");
    r.field("Indicate", Indicate).help("The HUD marks; found on the object");
}

void PlayerManager::awake() {
    PlayerControl = object().getComponent<VolantisKit::PlayerController>();
    Indicate = object().getComponent<Indicator>();
}

void PlayerManager::start() {
    auto* view = scene().findFirst<VolantisKit::FlightView>();
    if (!view || !Indicate) return;
    for (const auto& cam : Indicate->CockpitCamera)
        if (cam) view->AddCamera(cam->object());
}
