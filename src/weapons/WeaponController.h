#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "scenes/StageObjects.h"

#include <string>
#include <vector>

namespace OrdnexWeaponSystem {

class WeaponLauncher;

// The weapon selector of an armed aircraft: collects the launchers on its object and below, keeps the
// current one and fires it on request. On the player's aircraft slots 0-3 are the gun, the ultimate
// weapon, the nuke and the rockets; the HUD buttons and the ammunition pick-ups address them by slot.
class WeaponController : public engine::Component {
    VOLANTIS_COMPONENT(WeaponController)
public:
    void reflect(engine::Reflector& r) override;
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    // The current launcher, or null when the index is outside the list or the slot is empty.
    WeaponLauncher* GetCurrentWeapon() const;
    // One attempt to fire the current launcher (its own cadence and ammunition apply). Virtual, so a kind
    // of controller with its own (enemy kits, test doubles) gets the call.
    virtual void LaunchWeapon();
    // Selects `index` (kept even when out of range) and fires it.
    void LaunchWeapon(int index);
    // Next launcher, wrapping from the last to the first.
    void SwitchWeapon();
    // Shows or hides every renderer of the weapon object and its children.
    void HideWeapon(engine::SceneObject& weapon, bool show);

    // HUD weapon buttons: select a slot, allow (T) or stop (F) firing from the fire area, then fire.
    void SwitchZeroT();
    void SwitchZeroF();
    void SwitchOneT();
    void SwitchOneF();
    void SwitchNukeT();
    void SwitchNukeF();
    void SwitchThreeT();
    void SwitchThreeF();

    static constexpr int GunSlot = 0;
    static constexpr int UltimateSlot = 1;
    static constexpr int NukeSlot = 2;
    static constexpr int RocketSlot = 3;

    std::vector<std::string> TargetTag{std::string(tags::Enemy)};
    std::vector<engine::Ref<WeaponLauncher>> WeaponLists;
    int CurrentWeapon = 0;
    bool ShowCrosshair = false;
    bool HideNoUse = false;

private:
    WeaponLauncher* slot(int index) const;
    void hudButton(int slotIndex, bool fireActive);
};

} // namespace OrdnexWeaponSystem
