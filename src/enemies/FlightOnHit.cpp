/*
 * Turns collisions into messages sent to the root of the object's hierarchy: Landing on each
 * contact step with the airport, ApplyDamageAmount once for each new contact with a listed tag.
 * Damage therefore follows the number of contacts begun, not how long they last.
 */
#include "enemies/FlightOnHit.h"

#include "aircraft/AircraftMessages.h"
#include "platform/core/Messages.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/Reflector.h"
#include "weapons/SoundAt.h"
#include "weapons/WeaponMessages.h"

#include <algorithm>

namespace VolantisKit {

void FlightOnHit::reflect(engine::Reflector& r) {
    r.field("Tag", Tag).help("Tags whose every new contact costs Damage");
    r.field("AirportTag", AirportTag).help("Tag of the airport: touching it is a landing, not a crash");
    r.field("Damage", Damage).help("Hit points a contact costs");
    r.field("SoundOnHit", SoundOnHit).help("Clips, one drawn per contact");
}

void FlightOnHit::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.object) return;
    // The first step of an airport contact is a step of contact too.
    onCollisionStay(collision);
    const std::string& tag = collision.object->tag();
    // The airport is ruled out even when its tag is also listed in Tag, so a landing costs no hit
    // points and plays no crash sound.
    const bool hit = std::find(Tag.begin(), Tag.end(), tag) != Tag.end() && tag != AirportTag;
    if (!hit) return;
    OrdnexWeaponSystem::PlayRandomSoundAt(engine(), SoundOnHit, transform().position());
    engine::sendMessage(transform().root().object(), msgs::ApplyDamageAmount, Damage);
}

void FlightOnHit::onCollisionStay(const engine::Collision& collision) {
    if (collision.object && collision.object->compareTag(AirportTag))
        engine::sendMessage(transform().root().object(), msgs::Landing);
}

} // namespace VolantisKit
