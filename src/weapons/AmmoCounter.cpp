/*
 * Polls a launcher on each update and copies its ammunition state to the HUD, so a shot needs no
 * notification to the readout.
 */
#include "weapons/AmmoCounter.h"

#include "platform/reflect/Reflector.h"

#include <string>

namespace OrdnexWeaponSystem {

void AmmoCounter::reflect(engine::Reflector& r) {
    r.field("Launcher", Launcher).help("The launcher counted");
    r.field("Label", Label).help("Shows the ammunition left");
    r.field("Button", Button).help("The weapon's button, interactable while ammunition is left");
}

void AmmoCounter::update() {
    const WeaponLauncher* launcher = Launcher.get();
    // Without a launcher the label and button keep what they last showed.
    if (!launcher) return;
    const bool endless = launcher->InfinityAmmo;
    if (engine::Text* label = Label.get())
        label->setText(endless ? std::string("INF") : std::to_string(launcher->Ammo));
    // Endless is tested first, so a launcher with InfinityAmmo and Ammo 0 still has its button
    // enabled.
    if (engine::Button* button = Button.get()) button->interactable = endless || launcher->Ammo > 0;
}

} // namespace OrdnexWeaponSystem
