/*
 * Looks up ownership, stores bonuses, builds mesh names and colours models, all by an aircraft or
 * paint index counted from 0. Ownership and bonuses live in the preference store, so nothing is
 * remembered here between calls.
 */
#include "aircraft/AircraftCatalog.h"

#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"

#include <vector>

namespace aircraft {

bool owned(const engine::PrefStore& store, int index) {
    if (index == 0) return true;
    if (index < 0 || index >= static_cast<int>(Aircraft.size())) return false;
    return profile::get(store, profile::keys::aircraftOwned(index)) == 1;
}

void writeBonus(engine::PrefStore& store, int index) {
    if (index < 0 || index >= static_cast<int>(Aircraft.size())) return;
    const AircraftInfo& a = Aircraft[static_cast<std::size_t>(index)];
    // All three keys are written, zeros included, to clear the previous aircraft's bonus: changing
    // from index 3 to index 1 takes kHP from 100 to 0 and sets kBoost to 20.
    profile::set(store, profile::keys::kBoost, a.kBoost);
    profile::set(store, profile::keys::kHP, a.kHP);
    profile::set(store, profile::keys::kAttack, a.kAttack);
}

std::string meshName(int index) { return "player_aircraft_" + std::to_string(index + 1); }

void paintModel(engine::SceneObject& model, int paint) {
    if (paint < 0 || paint >= PaintCount) return;
    std::vector<engine::MeshRenderer*> renderers;
    model.getComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) r->color = Paints[static_cast<std::size_t>(paint)];
}

} // namespace aircraft
