/*
 * Reads the stored aircraft number and colour in awake. The mesh is replaced only when the number
 * lies within the catalogue and the object has a renderer.
 */
#include "aircraft/SelectedAircraft.h"

#include "aircraft/AircraftCatalog.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

void SelectedAircraft::reflect(engine::Reflector& r) { engine::Component::reflect(r); }

void SelectedAircraft::awake() {
    const engine::PrefStore& s = profile::store(engine());
    const int chosen = profile::get(s, profile::keys::CharacterSelected);
    if (chosen >= 0 && chosen < static_cast<int>(aircraft::Aircraft.size()))
        if (engine::MeshRenderer* r = object().getComponent<engine::MeshRenderer>())
            r->mesh = aircraft::meshName(chosen);
    // Runs whether or not the mesh was replaced, so the scene's own model is passed to the
    // painting too.
    aircraft::paintModel(object(), profile::get(s, profile::keys::Color));
}
