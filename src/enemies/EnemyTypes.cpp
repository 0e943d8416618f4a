/*
 * Adds the enemy-side component types to the one shared TypeRegistry, so that other code can find
 * them there. It is a plain list without state, run by registerGameTypes after the world types and
 * before the stage types. A new component needs both its include and its own add line.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/AIController.h"
#include "enemies/AIFinderPool.h"
#include "enemies/AILook.h"
#include "enemies/AddForce.h"
#include "enemies/BattleCenter.h"
#include "enemies/DamageDecay.h"
#include "enemies/EnemyDead.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EntryDamage.h"
#include "enemies/FlightOnDead.h"
#include "enemies/FlightOnHit.h"
#include "enemies/HealActive.h"
#include "enemies/PlayerDead.h"
#include "enemies/SloMoExplosion.h"
#include "enemies/Spawner.h"
#include "enemies/WaveSpawner.h"
#include "platform/reflect/TypeRegistry.h"

void registerEnemyTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<VolantisKit::AIController>();
    r.add<VolantisKit::AILook>();
    r.add<VolantisKit::AIFinderPool>();
    r.add<VolantisKit::BattleCenter>();
    r.add<VolantisKit::WaveSpawner>();
    r.add<VolantisKit::FlightOnDead>();
    r.add<VolantisKit::EnemyDead>();
    r.add<VolantisKit::PlayerDead>();
    r.add<VolantisKit::FlightOnHit>();
    r.add<VolantisKit::DamageDecay>();
    r.add<VolantisKit::HealActive>();
    r.add<VolantisKit::AddForce>();
    r.add<VolantisKit::EnemySpawner>();
    r.add<VolantisKit::Spawner>();
    // SloMoExplosion and EntryDamage are declared in the global namespace, hence no VolantisKit
    // qualifier.
    r.add<SloMoExplosion>();
    r.add<EntryDamage>();
}
