#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflector.h"

namespace OrdnexWeaponSystem {

// One hit, as carried by the "ApplyDamage" message.
struct DamagePack {
    static constexpr const char* RecordName = "DamagePack";

    int Damage = 0;
    engine::Ref<engine::SceneObject> Owner; // the aircraft that caused the hit; may be none

    void reflect(engine::Reflector& r) {
        r.field("Damage", Damage).help("Hit points taken");
        r.field("Owner", Owner).help("The aircraft that caused the hit; may be none");
    }
};

} // namespace OrdnexWeaponSystem
