/*
 * Keeps CurrentWeapon as the single record of which launcher is selected and turns messages, HUD
 * buttons and pick-ups into actions on slots. Selecting mostly means changing that index; update
 * then copies it into the launchers' OnActive flags every frame. Slot access goes through slot(),
 * which turns a bad index or a dead reference into null, so callers test the pointer and do
 * nothing when it is null.
 */
#include "weapons/WeaponController.h"

#include "platform/core/Messages.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflector.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Profile.h"
#include "profile/ProfileKeys.h"
#include "scenes/StageObjects.h"
#include "weapons/WeaponLauncher.h"
#include "weapons/WeaponMessages.h"
#include "weapons/WeaponTags.h"

namespace OrdnexWeaponSystem {
namespace {

// The HUD weapon buttons allow or stop firing from the fire area of the player's controls (a message:
// the controls are the aircraft's, which weapons know nothing of).
void setFireActive(engine::Scene& scene, bool on) {
    // When the scene has no object of that name the message is dropped and the button still
    // selects and fires.
    if (engine::SceneObject* plane = scene.find(paths::PlayerAircraftName))
        engine::sendMessage(*plane, msgs::SetFireActive, on);
}

} // namespace

void WeaponController::reflect(engine::Reflector& r) {
    r.field("TargetTag", TargetTag).help("Tags its launchers aim at");
    r.field("WeaponLists", WeaponLists).help("The launchers, by slot; found among the children when empty");
    r.field("CurrentWeapon", CurrentWeapon).help("Slot of the selected launcher");
    r.field("ShowCrosshair", ShowCrosshair).help("Its launchers draw their crosshairs");
    r.field("HideNoUse", HideNoUse).help("Hide the launchers not selected");
    // LaunchWeapon is overloaded, so the casts pick which version each message is bound to;
    // without them the member pointer would be ambiguous.
    r.method(msgs::LaunchWeapon, static_cast<void (WeaponController::*)()>(&WeaponController::LaunchWeapon));
    r.method(msgs::LaunchWeaponNumber,
             static_cast<void (WeaponController::*)(int)>(&WeaponController::LaunchWeapon));
    r.method(msgs::SwitchWeapon, &WeaponController::SwitchWeapon);
    r.method(msgs::SwitchZeroT, &WeaponController::SwitchZeroT);
    r.method(msgs::SwitchZeroF, &WeaponController::SwitchZeroF);
    r.method(msgs::SwitchOneT, &WeaponController::SwitchOneT);
    r.method(msgs::SwitchOneF, &WeaponController::SwitchOneF);
    r.method(msgs::SwitchNukeT, &WeaponController::SwitchNukeT);
    r.method(msgs::SwitchNukeF, &WeaponController::SwitchNukeF);
    r.method(msgs::SwitchThreeT, &WeaponController::SwitchThreeT);
    r.method(msgs::SwitchThreeF, &WeaponController::SwitchThreeF);
}

// Launchers found on the object or below replace whatever WeaponLists held; a list set up
// beforehand survives only when none is found. TargetTag is handed out here already so that
// launchers have it before start.
void WeaponController::awake() {
    std::vector<WeaponLauncher*> found;
    object().getComponentsInChildren<WeaponLauncher>(found, true);
    if (found.empty()) return;
    WeaponLists.assign(found.begin(), found.end());
    for (WeaponLauncher* launcher : found) launcher->TargetTag = TargetTag;
}

// Repeats the TargetTag hand-over because awake leaves early for a list set up beforehand, and
// picks up a change made to the tags since then.
void WeaponController::start() {
    for (const auto& ref : WeaponLists) {
        if (WeaponLauncher* launcher = ref.get()) {
            launcher->TargetTag = TargetTag;
            launcher->ShowCrosshair = ShowCrosshair;
        }
    }
}

// Clearing every flag before setting one keeps at most one launcher active, however CurrentWeapon
// was changed. An index outside the list leaves them all inactive.
void WeaponController::update() {
    for (const auto& ref : WeaponLists)
        if (WeaponLauncher* launcher = ref.get()) launcher->OnActive = false;
    if (WeaponLauncher* current = GetCurrentWeapon()) current->OnActive = true;
}

WeaponLauncher* WeaponController::slot(int index) const {
    if (index < 0 || index >= static_cast<int>(WeaponLists.size())) return nullptr;
    return WeaponLists[static_cast<std::size_t>(index)].get();
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const { return slot(CurrentWeapon); }

void WeaponController::LaunchWeapon() {
    if (WeaponLauncher* current = GetCurrentWeapon()) current->Shoot();
}

// Goes through the virtual overload, so a derived controller that replaces LaunchWeapon() also
// receives numbered requests.
void WeaponController::LaunchWeapon(int index) {
    CurrentWeapon = index;
    LaunchWeapon();
}

void WeaponController::SwitchWeapon() {
    CurrentWeapon += 1;
    // With four launchers, slot 3 steps to 4 and wraps to 0. An empty list also ends at 0, and the
    // loop below then has nothing to visit.
    if (CurrentWeapon >= static_cast<int>(WeaponLists.size())) CurrentWeapon = 0;
    for (int i = 0; i < static_cast<int>(WeaponLists.size()); ++i) {
        WeaponLauncher* launcher = slot(i);
        if (!launcher) continue;
        if (i == CurrentWeapon) {
            // Set at once, without waiting for the next update, so the new launcher is already
            // active for code that runs later in this frame.
            launcher->OnActive = true;
            if (HideNoUse) HideWeapon(launcher->object(), true);
        } else {
            if (HideNoUse) HideWeapon(launcher->object(), false);
            launcher->OnActive = false;
        }
    }
}

void WeaponController::HideWeapon(engine::SceneObject& weapon, bool show) {
    std::vector<engine::MeshRenderer*> renderers;
    weapon.getComponentsInChildren<engine::MeshRenderer>(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) renderer->visible = show;
}

// The slot is stored first because LaunchWeapon reads CurrentWeapon. The launch attempt is made
// for both values of fireActive, so a button that stops the fire area still fires once if the
// launcher allows it.
void WeaponController::hudButton(int slotIndex, bool fireActive) {
    CurrentWeapon = slotIndex;
    setFireActive(scene(), fireActive);
    LaunchWeapon();
}

void WeaponController::SwitchZeroT() { hudButton(GunSlot, true); }
void WeaponController::SwitchZeroF() { hudButton(GunSlot, false); }
void WeaponController::SwitchOneT() { hudButton(UltimateSlot, true); }
void WeaponController::SwitchOneF() { hudButton(UltimateSlot, false); }
void WeaponController::SwitchNukeT() { hudButton(NukeSlot, true); }
void WeaponController::SwitchNukeF() { hudButton(NukeSlot, false); }
void WeaponController::SwitchThreeT() { hudButton(RocketSlot, true); }
void WeaponController::SwitchThreeF() { hudButton(RocketSlot, false); }

void WeaponController::onTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& pickup = other.object();
    if (pickup.compareTag(tags::Ammo)) {
        if (WeaponLauncher* rockets = slot(RocketSlot)) {
            const int extra = profile::get(profile::store(engine()), profile::keys::qMaxRockets);
            // Tops up by 5 with a ceiling of extra + 10. With extra 3, a launcher holding 2 goes
            // to 7, one holding 8 goes to 13, and one holding 9 is set to 13. A count already
            // above the ceiling is brought down to it.
            if (rockets->Ammo > extra + 5)
                rockets->Ammo = extra + 10;
            else
                rockets->Ammo += 5;
        }
    }
    // The count is set to 1 and not increased, so collecting several of these without firing still
    // leaves one shot.
    if (pickup.compareTag(tags::AmmoU))
        if (WeaponLauncher* ultimate = slot(UltimateSlot)) ultimate->Ammo = 1;
}

} // namespace OrdnexWeaponSystem
