/*
 * Pairs a name string with a payload type for each message, so that a sender and the component
 * that answers share one typed definition. The receiving component binds a constant to one of its
 * methods in reflect(), as CharacterSelection and ColorPicker do with r.method. A void payload
 * makes a plain trigger, while Vector2, float and bool payloads carry a value to the handler.
 */
#pragma once

#include "platform/math/Vector2.h"
#include "platform/reflect/Message.h"

// The messages the aircraft and their menus answer: flight controls, bonus cards, cameras, the player's
// settings buttons. How to add one: see Message.h.
namespace msgs {

// Handled by CharacterSelection.
inline constexpr engine::Message<void> ToggleLeft{"ToggleLeft"};
inline constexpr engine::Message<void> ToggleRight{"ToggleRight"};
inline constexpr engine::Message<void> BuyC{"BuyC"};
inline constexpr engine::Message<void> BuyD{"BuyD"};
inline constexpr engine::Message<void> Confirm{"Confirm"};
// CharacterSelection also calls this handler itself, at start and after each toggle, because it
// rewrites the stored bonus as well as the two labels.
inline constexpr engine::Message<void> NameAndBonus{"NameAndBonus"};

// Handled by ColorPicker.
inline constexpr engine::Message<void> changeWhite{"changeWhite"};
inline constexpr engine::Message<void> changeBlue{"changeBlue"};
inline constexpr engine::Message<void> changeBlack{"changeBlack"};
inline constexpr engine::Message<void> changeYellow{"changeYellow"};
inline constexpr engine::Message<void> changeGreen{"changeGreen"};
inline constexpr engine::Message<void> changeRed{"changeRed"};

// Handled by FlightSystem.
inline constexpr engine::Message<void> SetControlFS{"SetControlFS"};
inline constexpr engine::Message<engine::Vector2> AxisControl{"AxisControl"};
inline constexpr engine::Message<float> TurnControl{"TurnControl"};
// Has the same name string as the next constant and differs in payload: this one carries a float,
// the next carries nothing. The string alone does not tell the two apart, so keep the payload
// types distinct.
inline constexpr engine::Message<float> SpeedUpBy{"SpeedUp"};
inline constexpr engine::Message<void> SpeedUp{"SpeedUp"};
inline constexpr engine::Message<void> BoostStart{"BoostStart"};
inline constexpr engine::Message<void> BoostStop{"BoostStop"};
inline constexpr engine::Message<void> Landing{"Landing"}; // sent by FlightOnHit (enemies)
inline constexpr engine::Message<void> Heal{"Heal"};
inline constexpr engine::Message<void> HPboost{"HPboost"};
inline constexpr engine::Message<void> DoubleCoin{"DoubleCoin"};

// Handled by FlightView.
inline constexpr engine::Message<void> SwitchCameras{"SwitchCameras"};
inline constexpr engine::Message<void> UpdateCamDistance{"UpdateCamDistance"};

// Handled by PlayerController.
inline constexpr engine::Message<void> Gyroscope{"Gyroscope"};
// Carries the wanted state as a bool, unlike its neighbours in this group, which have no payload.
inline constexpr engine::Message<bool> SetControlsActive{"SetControlsActive"};
inline constexpr engine::Message<void> RotateCam{"RotateCam"};
inline constexpr engine::Message<void> SecondControl{"SecondControl"};
inline constexpr engine::Message<void> SettingsActive{"SettingsActive"};
inline constexpr engine::Message<void> RadarActivate{"RadarActivate"};
inline constexpr engine::Message<void> SaveControl{"SaveControl"};

} // namespace msgs
