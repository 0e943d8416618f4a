#pragma once

#include "platform/core/Component.h"

#include <string>

namespace engine {

class Engine;

// A Text on the same object that speaks of the controls in the player's hand: one wording for the keyboard,
// one for mouse flight, one for a gamepad and one for touch (no desktop controls at all), each with the
// current bindings put in for "{action}" ("{fire}", "{boost}", names as in controls files). It follows the
// device used last and every rebinding.
class BindingsText : public Component {
    VOLANTIS_COMPONENT(BindingsText)
public:
    void reflect(Reflector& r) override;
    void update() override;

    std::string Keys;
    std::string Mouse; // empty: the keyboard's wording
    std::string Pad;
    std::string Touch;

    // The wording for what is in use now, with the bindings put in.
    std::string current() const;

    // The same for any four wordings (a prompt made in code): touch without desktop controls, else the one
    // for the device used last (the keyboard's when `mouse` is empty).
    struct Wordings {
        std::string keys, mouse, pad, touch;
    };
    static std::string wording(Engine& engine, const Wordings& w);

private:
    std::string shown_;
};

} // namespace engine
