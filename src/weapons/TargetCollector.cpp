/*
 * Keeps a list of the scene objects under one tag, replacing the whole list on each fill, starting
 * at construction.
 */
#include "weapons/TargetCollector.h"

#include "platform/core/Scene.h"

namespace OrdnexWeaponSystem {

TargetCollector::TargetCollector(engine::Scene& scene, std::string_view tag) : scene_(&scene) {
    SetTarget(tag);
}

void TargetCollector::SetTarget(std::string_view tag) {
    Targets.clear();
    for (engine::SceneObject* o : scene_->findAllWithTag(tag)) Targets.emplace_back(o);
}

} // namespace OrdnexWeaponSystem
