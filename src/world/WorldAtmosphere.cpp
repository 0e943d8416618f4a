/*
 * Replaces the scene's render settings as a whole, once, when the component wakes.
 */
#include "world/WorldAtmosphere.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Reflector.h"

void WorldAtmosphere::reflect(engine::Reflector& r) {
    r.field("Render", Render).help("The scene's light, fog, sky and clouds, set when it wakes");
}

void WorldAtmosphere::awake() { scene().renderSettings() = Render; }
