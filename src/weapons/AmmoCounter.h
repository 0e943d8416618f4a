#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "weapons/WeaponLauncher.h"

namespace OrdnexWeaponSystem {

// The HUD readout of one launcher: its ammunition in a label, and its button enabled only while it has
// something to fire (always, for a launcher with endless ammunition).
class AmmoCounter : public engine::Component {
    VOLANTIS_COMPONENT(AmmoCounter)
public:
    engine::Ref<WeaponLauncher> Launcher;
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::Button> Button;

    void reflect(engine::Reflector& r) override;
    void update() override;
};

} // namespace OrdnexWeaponSystem
