#pragma once

#include "platform/reflect/Message.h"
#include "weapons/DamagePack.h"

// The messages of the weapons: hits and deaths, the pools, and the weapon buttons. A message another
// folder handles is declared here when code in this folder sends it. How to add one: see Message.h.
namespace msgs {

// Sent by WeaponController to the player's aircraft; handled by its PlayerController.
inline constexpr engine::Message<bool> SetFireActive{"SetFireActive"};

// Sent by DamageManager when the hit points run out; handled by the death handlers (FlightOnDead, ...).
inline constexpr engine::Message<void> OnDead{"OnDead"};

// Handled by Damage.
inline constexpr engine::Message<void> Active{"Active"};

// Handled by DamageManager: a hit by a known shooter, a plain hit that names nobody, the death itself.
inline constexpr engine::Message<OrdnexWeaponSystem::DamagePack> ApplyDamage{"ApplyDamage"};
inline constexpr engine::Message<int> ApplyDamageAmount{"ApplyDamage"};
inline constexpr engine::Message<void> Dead{"Dead"};

// Handled by ObjectPool.
inline constexpr engine::Message<void> OnDestroyed{"OnDestroyed"};
inline constexpr engine::Message<void> Destroying{"Destroying"};
inline constexpr engine::Message<float> SetDestroy{"SetDestroy"};

// Handled by ObjectPoolManager.
inline constexpr engine::Message<void> ClearPool{"ClearPool"};

// Handled by WeaponController.
inline constexpr engine::Message<void> LaunchWeapon{"LaunchWeapon"};
inline constexpr engine::Message<int> LaunchWeaponNumber{"LaunchWeapon"};
inline constexpr engine::Message<void> SwitchWeapon{"SwitchWeapon"};
inline constexpr engine::Message<void> SwitchZeroT{"SwitchZeroT"};
inline constexpr engine::Message<void> SwitchZeroF{"SwitchZeroF"};
inline constexpr engine::Message<void> SwitchOneT{"SwitchOneT"};
inline constexpr engine::Message<void> SwitchOneF{"SwitchOneF"};
inline constexpr engine::Message<void> SwitchNukeT{"SwitchNukeT"};
inline constexpr engine::Message<void> SwitchNukeF{"SwitchNukeF"};
inline constexpr engine::Message<void> SwitchThreeT{"SwitchThreeT"};
inline constexpr engine::Message<void> SwitchThreeF{"SwitchThreeF"};

// Handled by WeaponLauncher.
inline constexpr engine::Message<void> Shoot{"Shoot"};
inline constexpr engine::Message<void> Unlock{"Unlock"};
inline constexpr engine::Message<void> FrontAttack{"FrontAttack"};
inline constexpr engine::Message<void> SideAttack{"SideAttack"};
inline constexpr engine::Message<void> AttackSpeed{"AttackSpeed"};
inline constexpr engine::Message<void> AttackBoost{"AttackBoost"};

} // namespace msgs
