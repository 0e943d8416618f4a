#pragma once

namespace VolantisKit {

// What the in-game menu needs of the player's controls, which live in the aircraft folder above this one:
// the player's input switch, the aircraft's hit points and the rockets and ultimate weapons left.
class PlayerControls {
public:
    virtual ~PlayerControls() = default;

    virtual void setControlsActive(bool on) = 0;
    virtual int hitPoints() const = 0;
    // Rounds left in the rocket launcher (the fourth weapon) and the ultimate weapon (the second); 0 when
    // the aircraft has no such launcher.
    virtual int rocketAmmo() const = 0;
    virtual int ultimateAmmo() const = 0;
};

} // namespace VolantisKit
