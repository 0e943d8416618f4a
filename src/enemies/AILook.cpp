/*
 * Runs a turret in two alternating phases once its start delay is over: without a target each
 * update calls chooseTarget, with one it turns, fires and after a while drops the target. Targets
 * come from the AIFinderPool held in Volantis::AIPool, and shots go through the object's own
 * WeaponController. chooseTarget sets the target, weapon index and time stamp that update then
 * works from.
 */
#include "enemies/AILook.h"

#include "enemies/AIFinderPool.h"
#include "enemies/Volantis.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/reflect/Reflector.h"
#include "weapons/WeaponController.h"

namespace VolantisKit {

using engine::Vector3;

void AILook::reflect(engine::Reflector& r) {
    r.field("TargetTag", TargetTag).help("Tags of the objects it shoots at");
    r.field("indexWeapon", indexWeapon).help("Index of the weapon it fires, drawn at random");
    r.field("target", target).help("What it aims at now; looked for again every 3 seconds");
    r.field("weapon", weapon).help("The turret's weapons; found on the object");
    r.field("timeAIattack", timeAIattack).help("When it took its target, seconds");
    r.field("delay", delay).help("Seconds after the start before it acts");
    r.field("RandomDelay", RandomDelay).help("Its start delay is drawn between 0 and this, seconds");
}

void AILook::start() {
    delay = engine().random().range(0.0f, RandomDelay);
    weapon = object().getComponent<OrdnexWeaponSystem::WeaponController>();
}

void AILook::update() {
    const float now = static_cast<float>(time().time());
    if (now < delay) return;
    engine::SceneObject* current = target.get();
    if (!current) {
        chooseTarget();
        return;
    }
    const Vector3 toTarget = current->transform().position() - transform().position();
    // At zero distance there is no direction to turn or aim along.
    if (toTarget == Vector3::zero()) return;
    const engine::Quaternion look = engine::Quaternion::lookRotation(toTarget);
    // Turns by a share of what remains, not a fixed step: a frame of 0.02 s covers 0.06 of the
    // way, so the turn slows as it lines up.
    transform().setRotation(
        engine::Quaternion::lerp(transform().rotation(), look, 3.0f * time().deltaTime()));
    // Above 0.9 means within about 26 degrees of straight ahead, measured after this frame's turn.
    if (Vector3::dot(toTarget.normalized(), transform().forward()) > 0.9f)
        if (OrdnexWeaponSystem::WeaponController* w = weapon.get()) w->LaunchWeapon(indexWeapon);
    // With the target cleared, the next update chooses afresh and a nearer object can take over.
    if (now > timeAIattack + 3.0f) target = nullptr;
}

void AILook::chooseTarget() {
    if (TargetTag.empty()) return;
    AIFinderPool* finder = Volantis::AIPool.get();
    if (!finder) {
        if (!reportedNoFinder_)
            engine::Log::line(
                "AILook on " + object().path() +
                ": this scene has no AI manager object (AIFinderPool); turrets take no targets");
        reportedNoFinder_ = true;
        return;
    }
    for (const std::string& tag : TargetTag) {
        TargetCollector* list = finder->FindTargetTag(tag);
        // A tag's first request yields null; if no other tag supplies a target, the next update
        // asks again.
        if (!list || list->Targets.empty()) continue;
        double nearest = 2147483648.0;
        for (const engine::Ref<engine::SceneObject>& ref : list->Targets) {
            engine::SceneObject* candidate = ref.get();
            if (!candidate) continue;
            const float d = Vector3::distance(candidate->transform().position(), transform().position());
            // Distances 500, 300, 400 take the first two in turn and skip the third; a tie keeps
            // the earlier one.
            if (d >= nearest) continue;
            target = candidate;
            if (OrdnexWeaponSystem::WeaponController* w = weapon.get()) {
                indexWeapon = engine().random().rangeExclusive(0, static_cast<int>(w->WeaponLists.size()));
            }
            timeAIattack = static_cast<float>(time().time());
            nearest = d;
        }
    }
}

} // namespace VolantisKit
